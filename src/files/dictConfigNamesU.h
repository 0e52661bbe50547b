#pragma once

#include "style/dictFormatU.h"
#include "style/dictOmitRulesU.h"

#include <QString>

// Names under which the configuration file stores format settings. Reading falls back to the first
// member of each enumeration for names it does not know.

/// "list", "entry-name", ...; empty for ftNone and ftCustomField, which have no name.
QString FormatTypeName(TWdFormatType type);
/// Any case; ftNone for an unknown name.
TWdFormatType FormatTypeFromName(const QString& name);

/// "single", "multiple", "interface"; empty for fvtNone.
QString FormatViewTypeName(TWdFormatViewType type);
/// Exact; fvtNone for anything else.
TWdFormatViewType FormatViewTypeFromName(const QString& name);

/// "none", "entry", "google", "morphology".
QString LinkStyleName(TWdFieldLinkStyle style);
/// Exact; flsNone for anything else.
TWdFieldLinkStyle LinkStyleFromName(const QString& name);

/// "none", "same", "different".
QString LabelStyleName(TWdLabelStyle style);
/// Exact; flbNone for anything else.
TWdLabelStyle LabelStyleFromName(const QString& name);

/// "exists", "contains", "equals", "empty", "not-empty", "does-not-exist".
QString OmitRuleTestName(TWdRuleTestType test);
/// Compared after lower-casing; ltExists for anything else.
TWdRuleTestType OmitRuleTestFromName(const QString& name);
