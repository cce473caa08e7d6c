#pragma once
// An in-memory main window: controls by name, and a log of every operation in call order.
// SPDX-License-Identifier: MIT

#include <map>
#include <string>
#include <vector>

#include "form_ops.h"

namespace tavrelo {

class FakeForm : public FormOps {
public:
    struct Message {
        std::string text;
        MessageStyle style;
        std::string title;
    };

    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, std::string, std::less<>> captions;  // "lblPayMon(0)" → text
    std::vector<std::string> listItems;
    int listIndex = 0;
    std::string focus;
    std::string selectionOf;
    int selStart = -1;
    int selLength = -1;
    std::vector<Message> messages;
    std::vector<std::string> log;

    static std::string Label(std::string_view family, int column) {
        return std::string(family) + "(" + std::to_string(column) + ")";
    }

    std::string Text(std::string_view control) override {
        log.push_back("Text " + std::string(control));
        return texts.at(std::string(control));
    }
    void SetText(std::string_view control, std::string_view text) override {
        log.push_back("SetText " + std::string(control));
        texts.at(std::string(control)) = text;
    }
    void SetSelStart(std::string_view control, int start) override {
        log.push_back("SetSelStart " + std::string(control));
        selectionOf = control;
        selStart = start;
        selLength = 0;
    }
    void SetSelLength(std::string_view control, int length) override {
        log.push_back("SetSelLength " + std::string(control));
        if (selectionOf == control) selLength = length;
    }
    int ListIndex(std::string_view control) override {
        log.push_back("ListIndex " + std::string(control));
        return listIndex;
    }
    void SetListIndex(std::string_view control, int index) override {
        log.push_back("SetListIndex " + std::string(control));
        listIndex = index;
    }
    void AddListItem(std::string_view control, std::string_view text, int index) override {
        log.push_back("AddListItem " + std::string(control));
        listItems.insert(listItems.begin() + index, std::string(text));
    }
    void SetCaption(std::string_view family, int column, std::string_view text) override {
        log.push_back("SetCaption " + Label(family, column));
        captions.at(Label(family, column)) = text;
    }
    void SetFocus(std::string_view control) override {
        log.push_back("SetFocus " + std::string(control));
        focus = control;
    }
    void ShowMessage(std::string_view text, MessageStyle style, std::string_view title) override {
        log.push_back("ShowMessage");
        messages.push_back({std::string(text), style, std::string(title)});
    }
};

}  // namespace tavrelo
