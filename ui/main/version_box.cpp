// The version box.
// SPDX-License-Identifier: MIT

#include "version_box.h"

#include "app_title.h"
#include "publisher.h"

namespace tavrelo {
namespace {

// LF comes before CR here, so splitting the text at LF alone leaves a CR at the start of each
// following line. Two in a row make an empty line.
constexpr std::string_view kLineEnd = "\n\r";

}  // namespace

std::string VersionText() {
    std::string text = AppTitle;
    text += kLineEnd;
    text += kPublisherNotice;
    text += kLineEnd;
    text += kLineEnd;
    text += "このソフトは以下のサイトからダウンロードできます。";
    text += kLineEnd;
    text += kDownloadAddress;
    text += kLineEnd;
    text += kLineEnd;
    text += "最初にヘルプをご一読下さい。";
    return text;
}

void ShowVersion(FormOps& form) {
    form.ShowMessage(VersionText(), MessageStyle::Information, kVersionBoxTitle);
}

}  // namespace tavrelo
