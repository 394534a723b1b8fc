#pragma once

#include "core/util/QtForward.h"

#include <QColor>
#include <QDate>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace vx {

class Clock;

// The program's theme: five colours and the pictures the screens show. The
// pictures live in the folder "imagens" of the Vendrix home; the login
// background and the screen-saver picture are chosen per screen size, and
// the login background rotates among the fitting pictures every three days
// (remembered in "config.ini", section "Image", of the Vendrix home).
class TStyles
{
public:
    struct Options
    {
        // Empty: the primary screen's size.
        QSize screen;
        // Set: use this answer instead of asking the network (tests, start-up
        // without a network). Unset: the online check runs on a worker and
        // switches the screen-saver picture to the picture server when it
        // answers.
        std::optional<bool> online;
        const Clock *clock = nullptr;
    };

    TStyles();
    explicit TStyles(const Options &options);
    ~TStyles();
    TStyles(const TStyles &) = delete;
    TStyles &operator=(const TStyles &) = delete;

    QColor PrimaryColor;
    QColor SecondaryColor;
    QColor BackgroundColor;
    QColor TextColor;
    QColor ButtonColor;
    QString LogoVendas;
    QString LogoCaixa;
    QString LogoImage;
    QString Logomarca;
    QString Icone;
    QString logoPreco;
    QString logoTelaComanda;
    QString logoComanda;
    QString backgroundlogin;
    QString imgscreensaver;

    // The theme object the program's units share (the unit-wide `Styles`);
    // the grid helpers read it.
    static TStyles &Styles();
    // The one the main form holds when it has registered it, else Styles();
    // the message dialog and the screens read this one.
    static const TStyles &atual();
    static void registrarDoMenu(const TStyles *theme);

    // Arial, Times New Roman, Courier New, Tahoma and MS Sans Serif resolve to
    // fonts that exist on Linux (Liberation, then DejaVu). Runs once.
    static void instalarFontes();

    // The folder of the pictures and a file in it.
    static QString pastaImagens();
    static QString imagem(const QString &fileName);

private:
    void DefineCoresPadrao();
    void DefineImagensDeFundo(QSize screen, const QDate &today, std::optional<bool> online);
    std::unique_ptr<QObject> m_context;
};

} // namespace vx
