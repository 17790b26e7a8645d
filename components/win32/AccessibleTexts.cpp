/*
 * Gives a window an accessible object that answers with the program's own name, description and
 * role. accessibleObjectFor takes the entry points from Com, has Windows make its standard object
 * for the window's client area, wraps that in AccessibleWithTexts and turns the wrapper into the
 * LRESULT a screen reader's request is answered with. The wrapper speaks for the control itself
 * and hands other questions to the standard object. Com must have found its functions before a
 * wrapper is made, as the wrapper makes its strings through it.
 */
#include "AccessibleTexts.h"

#include <oleacc.h>

namespace {

// Function is a function's type, which callers name with decltype; that does not use the function,
// so the program needs no import of it. Null when the library has no such name.
template <typename Function>
Function* procedure(HMODULE library, const char* name) {
    // Through the one function pointer type that the compiler takes to stand for any.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// A screen reader in another process reaches the controls' accessible objects through COM. Its
// libraries are loaded and COM is set up at the first request, on the thread of the windows: most
// runs of the program get none, and under Wine both took a part of the start-up and its memory.
class Com {
public:
    static const Com& get() {
        // Built once, whatever comes of it: after a failed set-up later calls get the same object
        // with null pointers, and nothing is tried again.
        static const Com com;
        return com;
    }

    // These stay null when the set-up fails or a library lacks the function, so they are tested
    // before use.
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocStringLen) sysAllocStringLen = nullptr;

private:
    Com() {
        const HMODULE ole32 = LoadLibraryW(L"ole32.dll");
        const HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
        const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        const auto initialize = procedure<decltype(CoInitializeEx)>(ole32, "CoInitializeEx");
        uninitialize_ = procedure<decltype(CoUninitialize)>(ole32, "CoUninitialize");
        // The function that undoes the set-up must be there before COM is set up. S_FALSE, for a
        // thread that already had COM, is no failure and has to be undone too.
        if (!initialize || !uninitialize_ || !oleaut32 || !oleacc ||
            FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED))) {
            // A failed CoInitializeEx must not be matched by CoUninitialize, so the destructor is
            // left nothing to call.
            uninitialize_ = nullptr;
            return;
        }
        createStdAccessibleObject =
            procedure<decltype(CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject");
        lresultFromObject = procedure<decltype(LresultFromObject)>(oleacc, "LresultFromObject");
        sysAllocStringLen = procedure<decltype(SysAllocStringLen)>(oleaut32, "SysAllocStringLen");
    }
    ~Com() {
        if (uninitialize_) {
            uninitialize_();
        }
    }

    decltype(&CoUninitialize) uninitialize_ = nullptr;
};

// Windows' accessible object for a window, with the stored texts and the control's role in place
// of its own: Windows knows a window of its own classes by its class, but ours, and under Wine
// also a button, only as a client area.
class AccessibleWithTexts final : public IAccessible {
public:
    // Takes over the caller's reference to `standard` without adding one; the destructor gives it
    // back.
    AccessibleWithTexts(IAccessible* standard, std::wstring name, std::wstring description,
                        long role)
        : standard_(standard),
          name_(std::move(name)),
          description_(std::move(description)),
          role_(role) {}
    ~AccessibleWithTexts() { standard_->Release(); }

    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
    // Other interfaces are refused here, not asked of the standard object, which would hand out a
    // pointer to itself.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local, as the member is gone once the object has deleted itself.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return ULONG(left);
    }

    // With the name "Save", a question about the control itself gets "Save"; an empty name, or a
    // question about a child, gets what Windows says.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return stored(child, name_, name) ? S_OK : standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return stored(child, description_, description)
                   ? S_OK
                   : standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!isSelf(child)) {
            return standard_->get_accRole(child, role);
        }
        // A role is one of the ROLE_SYSTEM numbers, which a VARIANT carries as VT_I4.
        role->vt = VT_I4;
        role->lVal = role_;
        return S_OK;
    }

    // The rest as Windows answers it.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrong) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return standard_->get_accChildCount(count);
    }
    // Children are the standard object's own, so the stored texts and role do not reach them.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override {
        return standard_->accSelect(how, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    // CHILDID_SELF is 0, but a VARIANT's number means something only under its type, so the type
    // is looked at first.
    static bool isSelf(const VARIANT& child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }

    // The stored text, when there is one and it is asked of the control itself.
    static bool stored(const VARIANT& child, const std::wstring& text, BSTR* answer) {
        // On false `answer` is untouched and the caller turns to the standard object. On true it
        // holds a new string, which whoever asked must free.
        if (text.empty() || !isSelf(child)) {
            return false;
        }
        *answer = Com::get().sysAllocStringLen(text.data(), UINT(text.size()));
        return true;
    }

    // The first reference belongs to the code that makes the object.
    LONG references_ = 1;
    IAccessible* standard_;
    std::wstring name_;
    std::wstring description_;
    long role_;
};

}  // namespace

LRESULT accessibleObjectFor(HWND window, WPARAM flags, LPARAM objectId, const std::wstring& name,
                            const std::wstring& description, long role) {
    const Com& com = Com::get();
    IAccessible* standard = nullptr;
    // On 64-bit Windows the id may come sign-extended or not: -4 and 0xFFFFFFFC both become
    // 0xFFFFFFFC, OBJID_CLIENT, once cut to a DWORD. The pointers are tested before the standard
    // object is made, so no return here leaves one unreleased.
    if (DWORD(objectId) != DWORD(OBJID_CLIENT) || !com.createStdAccessibleObject ||
        !com.lresultFromObject || !com.sysAllocStringLen ||
        FAILED(com.createStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                             reinterpret_cast<void**>(&standard)))) {
        return 0;
    }
    auto* accessible = new AccessibleWithTexts(standard, name, description, role);
    const LRESULT result = com.lresultFromObject(IID_IAccessible, flags, accessible);
    // Drops the maker's reference. What LresultFromObject took keeps the object alive for the
    // reader; if it took none, the object goes here, and its hold on the standard one with it.
    accessible->Release();
    return result;
}
