#pragma once

// What an image control's window does with its picture on every toolkit: a change to the picture
// asks the window for a repaint, the repaint shows the change and clears the picture's mark, so
// that the next change asks again, and the window lets go of the picture when it goes.

#include <functional>

#include "TPicture.h"

class PictureView {
public:
    // `repaint` only schedules the repaint; the message loop carries it out.
    PictureView(TPicture& picture, std::function<void()> repaint) : picture_(picture) {
        picture_.OnChange = std::move(repaint);
    }
    ~PictureView() { picture_.OnChange = nullptr; }

    PictureView(const PictureView&) = delete;
    PictureView& operator=(const PictureView&) = delete;

    const TBitmap& bitmap() const { return picture_.Bitmap(); }

    // Called at the end of every paint.
    void painted() { picture_.Bitmap().SetModified(false); }

private:
    TPicture& picture_;
};
