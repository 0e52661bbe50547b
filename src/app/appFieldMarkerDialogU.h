#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

/// One marker the field-marker dialog offers.
struct TAppMarkerChoice {
    QString Marker;
    QString FieldName;
    /// It occurs in the database (the others are shown grey, and only when asked for).
    bool Used = true;
};

/// The field-marker dialog: "Edit Field Marker" for a line with a marker, "Insert Field Marker" for
/// one without. False when cancelled or when no marker was given.
bool ChooseFieldMarker(QWidget* parent, const QString& current, const std::vector<TAppMarkerChoice>& choices,
                       QString& chosen);
