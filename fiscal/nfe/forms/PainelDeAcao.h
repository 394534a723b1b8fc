#pragma once

#include <QColor>
#include <QFrame>

class QLabel;

namespace vx::nfe {

// A coloured panel that acts as a button: a lighter colour under the
// pointer, its bevel sunk while the button is held, clicked when released
// over it. Space or Enter click it when it has the focus.
class PainelDeAcao : public QFrame
{
    Q_OBJECT

public:
    PainelDeAcao(const QString &texto, QWidget *parent = nullptr);

    QString text() const;
    static QColor CorEmRepouso() { return QColor(176, 80, 0); }
    static QColor CorSobOPonteiro() { return QColor(192, 96, 0); }

Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void pintar(const QColor &cor);

    QLabel *m_texto = nullptr;
    bool m_pressionado = false;
};

} // namespace vx::nfe
