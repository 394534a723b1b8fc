#pragma once

#include "core/util/QtForward.h"

#include <QDialog>
#include <QPoint>

namespace vx {

class TStyles;

namespace Internal {
class FrameStrip;
}

// The program's own message dialog: borderless, always on top, a blinking
// dashed red frame, a title band in the theme's secondary colour, a picture
// on the left and the message centred. `retorno` is 1 when the user
// confirmed, 0 otherwise. Screens do not create it: they call MensagemOK or
// MensagemSimNao (DialogService.h).
class TFormMensagemBox : public QDialog
{
    Q_OBJECT

public:
    explicit TFormMensagemBox(const TStyles &theme, QWidget *parent = nullptr);

    // One button "OK" instead of "Sim" and "Não".
    void configurarComoMensagem();
    // "Não" answers Enter instead of "Sim".
    void configurarPadraoNao();
    // Shows the text (and, in smaller print, its technical detail) modally;
    // returns `retorno`.
    int execute(const QString &text, const QString &detalhe = {});
    // Fills the dialog without showing it (to render it, or for a test).
    // The dialog grows with the text, up to the screen it opens on; a text
    // longer than that scrolls, so nothing is ever cut.
    void prepare(const QString &text, const QString &detalhe = {});

    // The window's caption.
    static QString Titulo();

    // The repair of accents every box's text gets (core/util/DialogService.h).
    static QString RepararAcentos(const QString &text);
    static bool textoDanificado(const QString &text);

    int retorno = 0;
    Internal::FrameStrip *Shape1;
    Internal::FrameStrip *Shape2;
    Internal::FrameStrip *Shape3;
    Internal::FrameStrip *Shape4;
    QWidget *Panel2;
    QLabel *Label1;
    QWidget *Panel5;
    QLabel *Image1;
    QScrollArea *ScrollBox; // holds Label3 and lbDetalhe
    QLabel *Label3;
    QLabel *lbDetalhe;
    QWidget *Panel3;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QTimer *Timer1;

    // The frame's current pen (dashed or dash-dot-dot).
    Qt::PenStyle framePen() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void ajustarAoTexto();
    void Timer1Timer();
    void BitBtn1Click();
    QWidget *m_inner;
    QWidget *m_conteudo;
    QPushButton *m_padrao;
    QPoint m_dragOffset;
    bool m_dragging = false;
};

} // namespace vx
