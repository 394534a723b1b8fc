#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;
class QTimer;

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
    // Shows the text modally; returns `retorno`.
    int execute(const QString &text);
    // Fills the dialog without showing it (to render it, or for a test).
    void prepare(const QString &text);

    // Texts stored as UTF-8 and read back as Windows-1252 show every accented
    // letter as two characters; at most two passes undo that.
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
    QLabel *Label3;
    QWidget *Panel3;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QTimer *Timer1;

    // The frame's current pen (dashed or dash-dot-dot).
    Qt::PenStyle framePen() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Timer1Timer();
    void BitBtn1Click();
    QPoint m_dragOffset;
    bool m_dragging = false;
};

} // namespace vx
