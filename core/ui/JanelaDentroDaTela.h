#pragma once

#include "core/util/QtForward.h"

#include <QObject>
#include <QScrollArea>


namespace vx::ui {

// A scroll area that leaves the keys to the screen it holds: arrows and
// pages keep their meaning in the screen's own key handling.
class RolagemSemTeclas final : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// The screen a window opens on: its owner's, else its own.
const QScreen *TelaDaJanela(const QWidget *janela);

// Keeps a window within the free area of the screen it opens on, the
// smallest the shops use being 1366 x 768: a window whose laid-out content
// needs more gets that content in a scroll area (its buttons reached by
// scrolling, never off the screen), and one sized larger is made to fit.
// Returns true when it changed the window.
bool AjustarATela(QWidget *janela, const QScreen *tela);
// A window larger than the screen's free area is made to fit it (as far as
// its content lets it), and one lying partly off the free area is moved
// within it, so its title bar and buttons are always on the screen.
bool TrazerParaDentro(QWidget *janela, const QScreen *tela);
// A window centred on the free area of the screen it opens on, frame and
// all, wherever its owner lies. Called as the window shows (its size known).
void CentrarNaTela(QWidget *janela);
// A window its own code did not size gets the size its content asks for, as
// far as the screen's free area goes: the first size the toolkit gives a
// window at its showing is at most two thirds of its screen (and, for
// content moved into a scroll area, a few dozen lines), which squeezes a
// register's fields to a few pixels. Returns true when it changed the window.
bool TamanhoDoConteudo(QWidget *janela, const QScreen *tela);

// The width a framed window needs for its whole title: the text the title
// bar shows (the title, then " — " and the program's name where the
// platform adds it), in a bold title font, with room for the window's icon
// and its three buttons.
int LarguraParaOTitulo(const QWidget *janela);
// Widens a framed window whose title bar would cut its title, as far as the
// screen's free area lets it. Returns true when it changed the window.
bool CaberOTitulo(QWidget *janela, const QScreen *tela);

// Applies AjustarATela to every window of the program as it is first
// shown; installed on the application by the main form, for its life.
class AjusteDasJanelas final : public QObject
{
public:
    explicit AjusteDasJanelas(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

} // namespace vx::ui
