#pragma once
// The contact sheet: every picture and image list at 2x on one neutral
// sheet, each labelled with its name and size.

#include "ArtWriter.h"

#include <QString>

#include <vector>

bool WriteContactSheet(const std::vector<TArtWriter::TEntry>& entries, const QString& file);
