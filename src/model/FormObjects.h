#pragma once
// Form controls: push button (3), check box or radio button (4), text field (6),
// text area (7), list or pop-up (8).
#include "model/PageObjectBase.h"

#include <string>
#include <vector>

namespace brevora {

enum ButtonType : std::int32_t { kButtonSubmit = 0, kButtonReset = 1, kButtonButton = 2 };
enum CheckKind : std::int32_t { kCheckBox = 0, kRadioButton = 1 };

struct FormButton : PageObjectBase {
    FormButton() { objType = kFormButton; }
    std::string name;
    std::string value;
    std::int32_t buttonType = kButtonButton;
};

struct FormCheckBox : PageObjectBase {
    FormCheckBox() { objType = kFormCheckBox; }
    std::string name;
    std::string value;
    std::string text; // shown beside the box
    bool selected = false;
    std::int32_t checkKind = kCheckBox;
};

struct FormTextField : PageObjectBase {
    FormTextField() { objType = kFormTextField; }
    std::string name;
    std::string value;
    std::int32_t keptValue = 1; // stored and restored unchanged, no other use
    std::int32_t maxLength = 0; // 0 = none
    bool password = false;
    std::int32_t tabIndex = -1; // -1 = none
    std::int32_t size = 24;
    std::string accessKey;
    bool readOnly = false;
    bool disabled = false;
};

struct FormTextArea : PageObjectBase {
    FormTextArea() { objType = kFormTextArea; }
    std::string name;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::int32_t wrap = 1;
    std::int32_t tabIndex = 0;
    std::string accessKey;
    bool disabled = false;
    bool readOnly = false;
    std::string text;
};

struct FormList : PageObjectBase {
    FormList() { objType = kFormList; }
    std::string name;
    std::int32_t size = 1; // visible rows; 1 makes a drop-down list
    bool multiple = false;
    std::int32_t tabIndex = 0; // -1 = none
    std::int32_t selectedItem = 0; // 1-based, 0 = none
    std::vector<std::string> items; // "name=value"
};

} // namespace brevora
