#include "app/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void addWindowFaces()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/CoursewareSong-Regular.otf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/CoursewareSong-Bold.otf"));
}

void installFontSubstitutes()
{
    const QStringList songTi = {QStringLiteral("SimSun"), QStringLiteral("Courseware Song"),
                                QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")};
    const QStringList cjkSans = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), songTi + cjkSans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans")} + cjkSans);
    // Chinese Windows links Tahoma to SimSun for the characters it lacks; here the
    // caption's Chinese also comes from the tree's face, one face fewer to open.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), QStringList{QStringLiteral("DejaVu Sans")} + songTi + cjkSans);
}
