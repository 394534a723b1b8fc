/*
 * Builds a maximised window that stays on top: a top band, a middle row split evenly between the
 * item table and a panel with the current item and its price sum, and a bottom band. The helpers
 * create and name the panels and labels and paint backgrounds, and the constructor leaves the
 * widgets that will change in public members. No signal is connected here and the value labels
 * start empty. The colours are read once, from the style current at construction.
 */
#include "sales/forms/TF_NovoPDV.h"

#include "core/shell/ContextoDoMenu.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

QFrame *painel(QWidget *pai, const QString &nome)
{
    auto *f = new QFrame(pai);
    f->setObjectName(nome);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// With pontos left at 0 the label keeps its inherited font; a positive size also makes it bold.
QLabel *rotulo(QWidget *pai, const QString &nome, const QString &texto, int pontos = 0)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    if (pontos > 0) {
        QFont f = l->font();
        f.setPointSize(pontos);
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

void colorir(QWidget *w, const QColor &cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    // Without this a child widget would not paint its own Window colour and the parent would show
    // through.
    w->setAutoFillBackground(true);
}

} // namespace

TF_NovoPDV::TF_NovoPDV(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(u"F_NovoPDV"_s);
    setWindowTitle(u"F_NovoPDV"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);
    const TStyles &estilo = contexto.EstiloAtual();
    colorir(this, estilo.BackgroundColor);

    auto *raiz = new QVBoxLayout(this);
    pnlTopo = painel(this, u"pnlTopo"_s);
    colorir(pnlTopo, estilo.SecondaryColor);
    pnlTopo->setMinimumHeight(48);
    raiz->addWidget(pnlTopo);

    auto *meio = new QHBoxLayout;
    pnlEsquerdo = painel(this, u"pnlEsquerdo"_s);
    auto *esquerdo = new QVBoxLayout(pnlEsquerdo);
    lvItens = new QTableView(pnlEsquerdo);
    lvItens->setObjectName(u"lvItens"_s);
    // setModel does not take ownership, so the model is made a child of the table and is freed
    // with it.
    lvItens->setModel(new QStandardItemModel(0, 5, lvItens));
    lvItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    esquerdo->addWidget(lvItens);
    meio->addWidget(pnlEsquerdo, 1);

    pnlDireito = painel(this, u"pnlDireito"_s);
    auto *direito = new QVBoxLayout(pnlDireito);
    direito->addWidget(rotulo(pnlDireito, u"lbTituloItem"_s, u"Item Atual"_s));
    lbItemAtual = rotulo(pnlDireito, u"lbItemAtual"_s, {}, 28);
    lbItemAtual->setAlignment(Qt::AlignCenter);
    direito->addWidget(lbItemAtual, 1);
    // Captions sit in columns 0, 2 and 4, which leaves columns 1 and 3 of the second row for the ×
    // and = signs.
    auto *conta = new QGridLayout;
    conta->addWidget(rotulo(pnlDireito, u"lbTituloQuantidade"_s, u"Quantidade"_s), 0, 0);
    conta->addWidget(rotulo(pnlDireito, u"lbTituloUnitario"_s, u"Preço Unitário"_s), 0, 2);
    conta->addWidget(rotulo(pnlDireito, u"lbTituloTotal"_s, u"Preço Total"_s), 0, 4);
    lbquantidade = rotulo(pnlDireito, u"lbquantidade"_s, {}, 18);
    lbPrecoUnitario = rotulo(pnlDireito, u"lbPrecoUnitario"_s, {}, 18);
    lbPrecoTotal = rotulo(pnlDireito, u"lbPrecoTotal"_s, {}, 18);
    conta->addWidget(lbquantidade, 1, 0);
    conta->addWidget(rotulo(pnlDireito, u"lbVezes"_s, u"×"_s, 18), 1, 1);
    conta->addWidget(lbPrecoUnitario, 1, 2);
    conta->addWidget(rotulo(pnlDireito, u"lbIgual"_s, u"="_s, 18), 1, 3);
    conta->addWidget(lbPrecoTotal, 1, 4);
    direito->addLayout(conta);
    meio->addWidget(pnlDireito, 1);
    raiz->addLayout(meio, 1);

    pnlRodape = painel(this, u"pnlRodape"_s);
    pnlRodape->setMinimumHeight(32);
    raiz->addWidget(pnlRodape);
    AplicaEstiloNasGrades(this);
}

} // namespace vx::sales
