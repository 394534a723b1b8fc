#pragma once

#include "core/util/QtForward.h"

#include <QFrame>
#include <QScrollArea>

namespace vx::sales {

class ListaDeLinhas;

// One sale line: "#", number, description, code, quantity, unit, "x",
// price and total; a cancelled line red and struck out.
class TFramePDV : public QFrame
{
    Q_OBJECT
public:
    static constexpr int Altura = 74; // pixels
    TFramePDV(const ListaDeLinhas &lista, int linha, QWidget *parent = nullptr);
    void atualizar();
    QLabel *Label1, *lbItem, *lbdeitem, *lbcditem, *lbqtd, *lbundven, *Label2, *lbpreco, *lbtotal;

private:
    const ListaDeLinhas &m_lista;
    int m_linha;
};

// One payment line: type and amount.
class TFramePagPDV : public QFrame
{
    Q_OBJECT
public:
    TFramePagPDV(const ListaDeLinhas &lista, int linha, QWidget *parent = nullptr);
    QLabel *lbdetpg, *lbvalor;
};

// One complement tile: picture, code, description and its check box.
class TFrameItem : public QFrame
{
    Q_OBJECT
public:
    TFrameItem(ListaDeLinhas &lista, int linha, int maxComp, QWidget *parent = nullptr);
    void atualizar();
    void definirMaximo(int maxComp) { m_maxComp = maxComp; }
    QLabel *imgItem, *lblCodigo, *lblDescricao;
    QCheckBox *chkSelecionado;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    void alternar();
    void colorir(bool sobre);
    ListaDeLinhas &m_lista;
    int m_linha;
    int m_maxComp;
};

// The scroll box of a line list: one frame per line of the model, kept in
// step with it (appended, marked, cleared).
class TCustomListBox : public QScrollArea
{
    Q_OBJECT
public:
    TCustomListBox(ListaDeLinhas &lista, QWidget *parent = nullptr, int maxComp = 0);
    QList<QFrame *> frames() const;
    // The most complement tiles that may be ticked, for the tiles there and to come.
    void definirMaximo(int maxComp);
    // From now on, lines appended scroll the box down to `altura` pixels
    // times the number of lines, so that the newest line shows.
    void rolarAoAcrescentar(int altura);

private:
    void reconstruir();
    void acrescentar(int de, int ate);
    void rolarParaAUltima();
    QFrame *novoQuadro(int linha);
    ListaDeLinhas &m_lista;
    QWidget *m_corpo;
    QVBoxLayout *m_layout;
    int m_maxComp;
    int m_alturaDaLinha = 0; // 0: appending does not scroll
    bool m_rolarPendente = false;
};

} // namespace vx::sales
