// What the comparison face remembers between runs (QSettings): the comparison as its document
// (the same JSON as a saved file, read back by the document's own reader with its limits
// only), the texts as typed (for a check that fails, and in case the document cannot be
// read), whether the face was shown, and the folder of its last file.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

#include "comparison_form.h"

class QSettings;

namespace tavrelo::comparison {

void SaveFormState(QSettings& settings, const ComparisonForm& form, bool shown, const QString& folder);

// Whether the face was shown at the end of the run that saved this comparison.
bool FormStateShown(QSettings& settings);

struct FormState {
    std::optional<ComparisonForm> form;  // absent: nothing usable (the example stays)
    bool shown = false;
    QString folder;
    QString notice;  // what could not be restored, in Japanese; empty when all of it was
};
FormState LoadFormState(QSettings& settings);

}  // namespace tavrelo::comparison
