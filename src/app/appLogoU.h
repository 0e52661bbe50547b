#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

/// The program's own logo, drawn at the size asked for: used when the program folder has no logo file.
QPixmap AppLogo(int width, int height);
enum class TAppListIcon;
/// The small pictures beside a list's rows: a picture, a loudspeaker or a film.
QIcon ListIcon(TAppListIcon kind);
/// The legal notice shown with the version.
QString AppLegalNotice();
