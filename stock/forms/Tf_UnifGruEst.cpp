/*
 * Picks an origin group and a destination group, shows the products the origin holds, and passes
 * both codes to UnificarGrupos. The base form owns the combos, the buttons and the conclusion;
 * this class hands it two callbacks, one to list the groups and one to merge them, and adds the
 * product grid and its count. Choosing an origin fills the grid, and a new listing empties it.
 */
#include "stock/forms/Tf_UnifGruEst.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/forms/AmbienteDaUnificacao.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Runs while the base class is still being constructed, so it is a free function and touches no
// member of the form.
ui::TelaDeUnificacao::Variante variante()
{
    ui::TelaDeUnificacao::Variante v;
    v.concluir = "btConcluir";
    v.fechar = "btFechar";
    v.mesmoDestino = u"O grupo de destino não pode ser o mesmo de origem!"_s;
    v.semEscolha = u"Escolha o grupo de origem e o grupo de destino."_s;
    v.notaNoTopo = true;
    return v;
}

} // namespace

// Groups are told apart by their codes: two groups of one description are
// the duplicates this merge is for.
Tf_UnifGruEst::Tf_UnifGruEst(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDeUnificacao(
          shell::AmbienteDaUnificacao(contexto, true), "f_UnifGruEst", u"Unificação de Grupos de Produtos"_s,
          u"Esta rotina irá substituir todos os cadastros do relacionado ao grupo de origem passando a grupo de destino "
          "eliminando o primeiro."_s,
          [](Session &s) {
              QList<orm::RegistroUnificavel> grupos;
              for (const GrupoDeProdutos &g : GruposDeProdutos(s))
                  grupos << orm::RegistroUnificavel{g.cdgru, g.degru};
              return grupos;
          },
          [](Session &s, int origem, int destino, const QDateTime &) { UnificarGrupos(s, origem, destino); },
          parent, variante()),
      m_contexto(contexto)
{
    // The base constructor has already made these buttons; the form's own names point to the same
    // objects.
    btConcluir = BitBtn1;
    btFechar = BitBtn2;
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"Fabricante"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    corpo()->addWidget(DBGrid1, 1);
    Qtde = Nomeado<QLabel>(this, "Qtde");
    Qtde->setText(u"0"_s);
    // Inserted at 0 and then 1, the caption and the count stand side by side ahead of what the bar
    // already holds.
    barra()->insertWidget(0, new QLabel(u"Qtde"_s, this));
    barra()->insertWidget(1, Qtde);
    // activated comes from the user's choice, not from changes made by code, so refilling the
    // combo does not start a product query.
    connect(orig, &QComboBox::activated, this, [this] { origemEscolhida(); });
}

void Tf_UnifGruEst::listar()
{
    // No origin is chosen in a new listing, so no product is shown.
    DBGrid1->setRowCount(0);
    Qtde->setText(u"0"_s);
    TelaDeUnificacao::listar();
}

void Tf_UnifGruEst::origemEscolhida()
{
    // With nothing selected currentData is invalid and toInt gives 0, so the method returns
    // without a query.
    const int g = orig->currentData().toInt();
    if (g <= 0)
        return;
    try {
        // The query comes before the grid is touched: if it throws, the previous products and
        // count stay on screen.
        const QList<ProdutoDoGrupo> l = ProdutosDoGrupo(m_contexto.DM().Conexao(), g);
        DBGrid1->setRowCount(int(l.size()));
        for (int i = 0; i < l.size(); ++i) {
            DBGrid1->setItem(i, 0, new QTableWidgetItem(QString::number(l.at(i).cditem)));
            DBGrid1->setItem(i, 1, new QTableWidgetItem(l.at(i).deitem));
            DBGrid1->setItem(i, 2, new QTableWidgetItem(l.at(i).mrcitem));
        }
        // Brazilian grouping: 1234 products show as 1.234.
        Qtde->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(l.size())));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::stock
