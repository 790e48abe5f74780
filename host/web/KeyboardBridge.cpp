// The browser's keyboard for text fields: while a field is attached, a hidden input (a
// textarea for a field of several lines) of the page has the focus, which brings up a
// tablet's on-screen keyboard of the kind the field asks for. The element holds the
// field's text, and lies over the field (unseen), so that a browser that moves the page
// clear of its keyboard keeps the field in sight; the keyboard's suggestions, compositions (Persian and Arabic
// ones too) and Backspace work on what the child sees; each change of the element is
// handed to the field as characters deleted from its end and text typed, and the
// element then takes the field's text back (a full field refuses more). Enter ends a
// one-line field as a phone's "done" does and starts a new line in a box of several;
// the element losing the focus to the page (iOS's "done") ends the field too. Keys
// typed into the element stay there: the canvas's own key handling, which would type
// them a second time, sees only Escape, the back key.

#include "../KeyboardBridge.h"

#include "engine/platform/TextInput.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextField.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <cstring>

namespace {

engine::ui::TextField* attachedField() {
    return dynamic_cast<engine::ui::TextField*>(engine::TextInput::getInstance()->getAttached());
}

// The HTML inputmode of a field's keyboard.
const char* inputMode(engine::InputMode mode) {
    switch (mode) {
    case engine::InputMode::EmailAddress: return "email";
    case engine::InputMode::Numeric: return "numeric";
    case engine::InputMode::PhoneNumber: return "tel";
    case engine::InputMode::Url: return "url";
    case engine::InputMode::Decimal: return "decimal";
    case engine::InputMode::Any:
    case engine::InputMode::SingleLine: break;
    }
    return "text";
}

EM_JS(void, tamberly_keyboard_install, (), {
    const keyboard = {element: null, sent: "", composing: false, quiet: false};
    Module.tamberlyKeyboard = keyboard;
    const withText = (text, use) => {
        const size = lengthBytesUTF8(text) + 1;
        const pointer = _malloc(size);
        stringToUTF8(text, pointer, size);
        try { return use(pointer); } finally { _free(pointer); }
    };
    const toEnd = (element) => {
        const end = element.value.length;
        element.setSelectionRange(end, end);
    };
    // What changed between the text the field holds and the element's: characters off
    // the end back to where they part, then the element's rest.
    const handOver = (element) => {
        const value = element.value;
        const sent = keyboard.sent;
        let same = 0;
        while (same < sent.length && same < value.length && sent[same] === value[same]) ++same;
        // Never between the two halves of a character outside the first plane.
        if (same > 0 && same < sent.length && sent.charCodeAt(same - 1) >= 0xD800 && sent.charCodeAt(same - 1) <= 0xDBFF) --same;
        const deleted = Array.from(sent.slice(same)).length;
        const typed = value.slice(same);
        if (deleted === 0 && typed === "") return;
        const held = withText(typed, (text) => _tamberly_text_edit(deleted, text));
        if (!held) {
            keyboard.hide();
            return;
        }
        keyboard.sent = UTF8ToString(held);
        _free(held);
        if (!keyboard.composing && element.value !== keyboard.sent) {
            element.value = keyboard.sent;
            toEnd(element);
        }
    };
    const make = (tag) => {
        const element = document.createElement(tag);
        element.setAttribute("autocomplete", "off");
        element.setAttribute("autocorrect", "off");
        element.setAttribute("dir", "auto");
        element.spellcheck = false;
        // In the page but unseen; 16 px keeps iOS from zooming in on it.
        element.style.cssText = "position:absolute;opacity:0;border:0;padding:0;margin:0;box-sizing:border-box;" +
                                "font-size:16px;resize:none;pointer-events:none;caret-color:transparent";
        element.addEventListener("compositionstart", () => { keyboard.composing = true; });
        element.addEventListener("compositionend", () => {
            keyboard.composing = false;
            handOver(element);
        });
        element.addEventListener("input", () => handOver(element));
        const keep = (event) => {
            if (event.key !== "Escape") event.stopPropagation();
        };
        element.addEventListener("keydown", (event) => {
            keep(event);
            if (event.key === "Tab") event.preventDefault();
            if (event.key === "Enter" && !event.isComposing && element.tagName === "INPUT") {
                event.preventDefault();
                _tamberly_text_done();
            }
        });
        element.addEventListener("keypress", keep);
        element.addEventListener("keyup", keep);
        element.addEventListener("blur", () => {
            // The page lost the focus (another tab, another application): the field stays.
            if (keyboard.quiet || keyboard.element !== element || !document.hasFocus()) return;
            _tamberly_text_done();
        });
        document.body.appendChild(element);
        return element;
    };
    const line = make("input");
    line.type = "text";
    const box = make("textarea");
    // A touch on the canvas while a field is open must not take the focus from it.
    Module.canvas.addEventListener("mousedown", (event) => {
        if (keyboard.element) event.preventDefault();
    });
    // Over the field: its box as shares of the canvas, from its top left.
    const place = () => {
        const element = keyboard.element;
        if (!element) return;
        const canvas = Module.canvas.getBoundingClientRect();
        const [left, top, width, height] = keyboard.box;
        element.style.left = canvas.left + left * canvas.width + "px";
        element.style.top = canvas.top + top * canvas.height + "px";
        element.style.width = Math.max(1, width * canvas.width) + "px";
        element.style.height = Math.max(1, height * canvas.height) + "px";
    };
    addEventListener("resize", place);
    keyboard.show = (mode, singleLine, text, fieldBox) => {
        const element = singleLine ? line : box;
        const kind = mode === "email" || mode === "url" ? "off" : "sentences";
        const again = keyboard.element === element && element.getAttribute("inputmode") !== mode;
        keyboard.quiet = true;
        if (keyboard.element && (keyboard.element !== element || again)) {
            keyboard.element.blur();
            if (keyboard.element !== element) keyboard.element.value = "";
        }
        element.setAttribute("inputmode", mode);
        element.setAttribute("autocapitalize", kind);
        element.setAttribute("enterkeyhint", singleLine ? "done" : "enter");
        element.value = text;
        keyboard.sent = text;
        keyboard.composing = false;
        keyboard.element = element;
        keyboard.box = fieldBox;
        place();
        element.focus();
        toEnd(element);
        keyboard.quiet = false;
    };
    keyboard.hide = () => {
        const element = keyboard.element;
        if (!element) return;
        keyboard.element = null;
        keyboard.quiet = true;
        element.blur();
        element.value = "";
        keyboard.quiet = false;
    };
});

EM_JS(void, tamberly_keyboard_show, (const char* mode, int singleLine, const char* text, float left, float top,
                                     float width, float height), {
    Module.tamberlyKeyboard.show(UTF8ToString(mode), singleLine !== 0, UTF8ToString(text), [left, top, width, height]);
});

EM_JS(void, tamberly_keyboard_hide, (), { Module.tamberlyKeyboard.hide(); });

} // namespace

// What the element's change means for the attached field: characters off its end, then
// typed text. The field's text afterwards, for the page to free; null when no field is
// attached any more.
extern "C" EMSCRIPTEN_KEEPALIVE char* tamberly_text_edit(int deleted, const char* typed) {
    auto* input = engine::TextInput::getInstance();
    for (int i = 0; i < deleted && attachedField(); ++i) input->deleteBackward();
    if (*typed && attachedField()) input->insertText(typed);
    engine::ui::TextField* field = attachedField();
    return field ? strdup(field->getString().c_str()) : nullptr;
}

// Enter in a one-line field, or the focus gone elsewhere: the field lets the keyboard go.
extern "C" EMSCRIPTEN_KEEPALIVE void tamberly_text_done() {
    if (engine::ui::TextField* field = attachedField()) field->didNotSelectSelf();
}

void installKeyboardBridge() {
    // SDL types from the canvas's keys only while a field is attached.
    SDL_StopTextInput();
    tamberly_keyboard_install();
    engine::TextInput::getInstance()->setKeyboardBridge([](bool shown, engine::InputMode mode) {
        if (!shown) {
            SDL_StopTextInput();
            tamberly_keyboard_hide();
            return;
        }
        SDL_StartTextInput();
        engine::ui::TextField* field = attachedField();
        if (!field) {
            tamberly_keyboard_show(inputMode(mode), 1, "", 0, 0, 0, 0);
            return;
        }
        // Design space is y up from the bottom left; the page's is y down from the top left.
        const engine::Size design = engine::Director::getInstance()->getWinSize();
        const engine::Size size = field->getContentSize();
        const engine::Rect box = field->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
        tamberly_keyboard_show(inputMode(mode), field->isSingleLine(), field->getString().c_str(),
                               box.getMinX() / design.width, 1 - box.getMaxY() / design.height,
                               box.size.width / design.width, box.size.height / design.height);
    });
}
