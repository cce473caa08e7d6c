// What the comparison face remembers between runs (QSettings): the texts as typed, even those
// that fail a check, whether the face was shown, and the folder of its last file. Read back
// entry by entry: an entry of the wrong type or size is left out, never trusted.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "comparison_form.h"

class QSettings;

namespace tavrelo::comparison {

void SaveFormState(QSettings& settings, const ComparisonForm& form, bool shown, const QString& folder);

// Whether the face was shown at the end of the run that saved this comparison.
bool FormStateShown(QSettings& settings);

// False when the settings hold no comparison this version wrote; `form` is then untouched.
bool LoadFormState(QSettings& settings, ComparisonForm& form, bool& shown, QString& folder);

// The form as JSON texts and back; FormFromJson is false for anything that is not such a form.
QByteArray FormToJson(const ComparisonForm& form);
bool FormFromJson(const QByteArray& json, ComparisonForm& form);

}  // namespace tavrelo::comparison
