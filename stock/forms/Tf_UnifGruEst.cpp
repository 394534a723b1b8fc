#include "stock/forms/Tf_UnifGruEst.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/DialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

Tf_UnifGruEst::Tf_UnifGruEst(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"f_UnifGruEst"_s);
    setWindowTitle(u"Unificação de Grupos de Produtos"_s);
    auto *v = new QVBoxLayout(this);
    auto *texto = new QLabel(u"Esta rotina irá substituir todos os cadastros relacionados ao grupo de origem passando "
                             "ao grupo de destino, eliminando o primeiro."_s,
                             this);
    texto->setWordWrap(true);
    v->addWidget(texto);
    auto *f = new QFormLayout;
    orig = Nomeado<QComboBox>(this, "orig");
    dest = Nomeado<QComboBox>(this, "dest");
    f->addRow(u"Origem"_s, orig);
    f->addRow(u"Destino"_s, dest);
    v->addLayout(f);
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"Fabricante"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    v->addWidget(DBGrid1, 1);
    auto *b = new QHBoxLayout;
    b->addWidget(new QLabel(u"Qtde"_s, this));
    Qtde = Nomeado<QLabel>(this, "Qtde");
    b->addWidget(Qtde);
    b->addStretch();
    btConcluir = BotaoNaBarra(this, b, "btConcluir", u"Concluir"_s);
    btFechar = BotaoNaBarra(this, b, "btFechar", u"Fechar"_s);
    v->addLayout(b);
    connect(orig, &QComboBox::activated, this, [this] { origemEscolhida(); });
    connect(btConcluir, &QPushButton::clicked, this, [this] { Concluir(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    preencher();
}

void Tf_UnifGruEst::preencher()
{
    orig->clear();
    dest->clear();
    DBGrid1->setRowCount(0);
    Qtde->setText(u"0"_s);
    try {
        m_grupos = GruposDeProdutos(m_contexto.DM().Conexao());
    } catch (const Error &e) {
        MensagemDoErro(e);
        m_grupos.clear();
    }
    for (const GrupoDeProdutos &g : m_grupos) {
        orig->addItem(g.degru);
        dest->addItem(g.degru);
    }
    // Nothing is chosen until the user picks a group on each side.
    orig->setCurrentIndex(-1);
    dest->setCurrentIndex(-1);
}

int Tf_UnifGruEst::codigo(const QComboBox *lista) const
{
    const int i = lista->currentIndex();
    return i >= 0 && i < m_grupos.size() ? m_grupos.at(i).cdgru : 0;
}

void Tf_UnifGruEst::origemEscolhida()
{
    const int g = codigo(orig);
    if (g <= 0)
        return;
    try {
        const QList<ProdutoDoGrupo> l = ProdutosDoGrupo(m_contexto.DM().Conexao(), g);
        DBGrid1->setRowCount(int(l.size()));
        for (int i = 0; i < l.size(); ++i) {
            DBGrid1->setItem(i, 0, new QTableWidgetItem(QString::number(l.at(i).cditem)));
            DBGrid1->setItem(i, 1, new QTableWidgetItem(l.at(i).deitem));
            DBGrid1->setItem(i, 2, new QTableWidgetItem(l.at(i).mrcitem));
        }
        Qtde->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(l.size())));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_UnifGruEst::Concluir()
{
    const int origem = codigo(orig), destino = codigo(dest);
    // Groups are told apart by their codes: two groups of one description
    // are the duplicates this merge is for.
    if (origem <= 0 || destino <= 0) {
        MensagemOK(u"Escolha o grupo de origem e o grupo de destino."_s);
        return;
    }
    if (origem == destino) {
        MensagemOK(u"O grupo de destino não pode ser o mesmo de origem!"_s);
        return;
    }
    if (MensagemSimNao(u"Deseja Continuar?"_s) != 1)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        UnificarGrupos(m_contexto.DM().Conexao(), origem, destino, m_contexto.Relogio().now());
    } catch (const Error &e) {
        QApplication::restoreOverrideCursor();
        MensagemDoErro(e);
        return;
    }
    QApplication::restoreOverrideCursor();
    MensagemOK(u"Processo Concluído!"_s);
    preencher();
}

} // namespace vx::stock
