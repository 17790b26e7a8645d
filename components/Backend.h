#pragma once

// What a back end, the component layer on one toolkit (components/qt/, components/win32/,
// components/web/), defines: everything below and nothing else. The layer's other files are the
// same on every toolkit.
//
// - TApplication (TApplication.h): its constructor, destructor, Run and ShowError, and its Native,
//   whatever it keeps of the toolkit while the program runs.
// - TButton, TImage and TMemo: each one's CreateNative (TControl.h), which makes the control's
//   window in the form's container.
// - NativeContainer: that container, the toolkit's window the controls are made in, declared in
//   the back end's own NativeContainer.h.
// - makeNativeForm (NativeForm.h): the form's window, as a NativeForm.
// - readBuiltInResource and releaseBuiltInResource (Resources.h): the files built into the
//   program.
