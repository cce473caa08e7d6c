// The help viewer's working copy of the help collection, kept in the user's cache folder.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tavrelo {

// Qt Help reads a help file through a collection file of its own. There is one per user, in
// `folder` (normally the cache folder), reused from run to run and rebuilt when the help file
// is another one or has changed. Leftovers of earlier runs (unfinished builds, the copies once
// kept in the temporary folder) are swept on the way.
struct HelpCollection {
    QString path;     // the collection, ready to read; empty when it could not be made
    QString problem;  // otherwise, when the folder is to blame: what is wrong and what to do
    QString detail;   // otherwise Qt Help's own account of why the help file would not go in
};

HelpCollection PrepareHelpCollection(const QString& helpFile, const QString& folder);

// Where the collection is kept: the user's cache folder for the program.
QString HelpCollectionFolder();

// What is wrong with a folder the program could not write in, and what to do, in Japanese.
QString UnusableFolderText(const QString& folder);

}  // namespace tavrelo
