/*
 * Edits the list of products associated with one main product. Leaving the code field reads the
 * main product and its stored associations into memory; the "+" and "-" buttons change only that
 * list, and "Concluir" hands the whole of it to the database. The main product is kept as the code
 * and company that were read, not as the text on screen, and nothing can be stored until one has
 * been found. The grid is a picture of the list, row for row, and is redrawn by `mostrar` after
 * each change.
 */
#include "stock/forms/TF_AssocIt.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

TF_AssocIt::TF_AssocIt(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_AssocIt"_s);
    setWindowTitle(u"Cadastro de associação de Itens para a tela de venda "_s);
    FundoDoTema(this, contexto);
    auto *v = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Código:"_s, this));
    Edit1 = Nomeado<QLineEdit>(this, "Edit1");
    // Lets eventFilter see the keys typed in the code field, where F2 opens the lookup.
    Edit1->installEventFilter(this);
    topo->addWidget(Edit1);
    SpeedButton3 = BotaoNaBarra(this, topo, "SpeedButton3", u"F2"_s);
    // The lookup button is clicked, never tabbed into: Enter in the code
    // goes on to the company.
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    topo->addWidget(new QLabel(u"Empresa do Item:"_s, this));
    cbempitem = Nomeado<QComboBox>(this, "cbempitem");
    // The company may be typed as well as picked, which is why empresaEscolhida reads the text and
    // not the selected index.
    cbempitem->setEditable(true);
    topo->addWidget(cbempitem);
    v->addLayout(topo);
    lbdeitem = Nomeado<QLabel>(this, "lbdeitem");
    v->addWidget(lbdeitem);
    // The order of the columns is repeated by the cells built in `mostrar`; change both together.
    DBGrid1 = GradeDeLeitura(this, "DBGrid1", {u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"UND"_s, u"FABRICANTE"_s, u"EMP"_s});
    v->addWidget(DBGrid1, 1);
    auto *barra = new QHBoxLayout;
    BitBtn1 = BotaoNaBarra(this, barra, "BitBtn1", u"+"_s);
    BitBtn3 = BotaoNaBarra(this, barra, "BitBtn3", u"-"_s);
    barra->addStretch();
    BitBtn2 = BotaoNaBarra(this, barra, "BitBtn2", u"Concluir"_s);
    BitBtn4 = BotaoNaBarra(this, barra, "BitBtn4", u"Fechar"_s);
    v->addLayout(barra);
    AplicaEstiloNasGrades(this);
    ui::TeclasDaTela::de(this).enterAvanca({Edit1});

    try {
        CodigosDasEmpresas(contexto.DM().Conexao(), cbempitem);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // With no companies loaded, as after a failed read, nothing is selected.
    cbempitem->setCurrentIndex(cbempitem->count() > 0 ? 0 : -1);

    // The lookup only fills in the code. Setting the text does not emit editingFinished, so the
    // focus is put in the field and the product is read when the user leaves it or presses Enter.
    connect(SpeedButton3, &QPushButton::clicked, this, [this] {
        shell::PedidoDeConsulta p;
        p.campos = {u"deitem"_s, u"cditem"_s};
        p.titulos = {u"Nome"_s, u"Código"_s};
        p.tabela = u"t_itens"_s;
        p.campoRetorno = u"cditem"_s;
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
        if (!r.escolhido())
            return;
        Edit1->setText(r.valor);
        Edit1->setFocus();
    });
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { LerItemPrincipal(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Acrescentar(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Remover(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Concluir(); });
    // Closing this way drops the changes made since the last "Concluir".
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
}

// Text that is not a whole number, or no text, gives 0.
int TF_AssocIt::empresaEscolhida() const
{
    return cbempitem->currentText().trimmed().toInt();
}

void TF_AssocIt::LerItemPrincipal()
{
    // A blank code returns before anything is cleared, so the product and list read earlier remain
    // in memory. Concluir tests the field again for that reason.
    const QString codigo = Edit1->text().trimmed();
    if (codigo.isEmpty()) {
        MensagemOK(u"Informe o Item Principal!!!"_s);
        Edit1->setFocus();
        return;
    }
    bool ok = false;
    // A code with letters, or one too large for an int, leaves `ok` false. It is then treated like
    // a product that was not found: no query, and an empty screen.
    const int cditem = codigo.toInt(&ok);
    // Another main item: what was not stored of the previous one is dropped.
    m_principal.reset();
    m_lista.clear();
    lbdeitem->clear();
    try {
        Session &s = m_contexto.DM().Conexao();
        const std::optional<ItemAssociado> principal = ok ? ProdutoDaAssociacao(s, cditem, empresaEscolhida())
                                                          : std::nullopt;
        if (principal) {
            // Taken from the product read, so changing the company box afterwards does not change
            // where the list is stored.
            m_principal = std::pair{principal->cditem, principal->cdemp};
            lbdeitem->setText(principal->deitem);
            m_lista = ItensAssociados(s, principal->cditem, principal->cdemp);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrar(0);
}

void TF_AssocIt::Acrescentar()
{
    const int empresa = empresaEscolhida();
    shell::PedidoDeConsulta p;
    p.campos = {u"Deitem"_s, u"mrcitem"_s, u"undVen"_s, u"Qtembitem"_s, u"cditem"_s};
    p.titulos = {u"Descrição"_s, u"Fabricante"_s, u"Und"_s, u"Embalagem"_s, u"Código"_s};
    p.tabela = u"t_itens"_s;
    p.campoRetorno = u"cditem"_s;
    // The lookup offers only products of the chosen company, unlike the one for the main product.
    p.filtros = {{u"cdemp"_s, shell::FiltroDaConsulta::Operador::Igual, empresa}};
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    try {
        // Read by the code and the chosen company: another company's product is not taken.
        const std::optional<ItemAssociado> item =
            ProdutoDaAssociacao(m_contexto.DM().Conexao(), r.valor.trimmed().toInt(), empresa);
        if (!item) {
            MensagemOK(u"Produto não encontrado!"_s);
            return;
        }
        if (!AcrescentarAssociado(m_lista, *item))
            MensagemOK(u"Este item ja encontra-se na lista."_s);
        // Runs for a new item and for a duplicate alike: the grid is redrawn with the item's row
        // current, so a refused duplicate is pointed out in the list.
        for (int i = 0; i < m_lista.size(); ++i)
            if (m_lista.at(i).cditem == item->cditem)
                mostrar(i);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_AssocIt::Remover()
{
    const int r = DBGrid1->currentRow();
    // Grid rows and list positions are the same numbers, so the current row can index the list
    // directly. It is -1 when no row is current.
    if (m_lista.isEmpty() || r < 0 || r >= m_lista.size()) {
        MensagemOK(u"Nenhum registro encontrado!"_s);
        return;
    }
    m_lista.removeAt(r);
    // Stays on the same row, which now holds the next item. Removing row 2 of three gives min(2,
    // 1) = 1, the new last row; removing the only row gives -1, and none is selected.
    mostrar(std::min(r, int(m_lista.size()) - 1));
}

void TF_AssocIt::Concluir()
{
    if (Edit1->text().trimmed().isEmpty() || !m_principal) {
        MensagemOK(u"Escolha o Item Principal!!!"_s);
        Edit1->setFocus();
        return;
    }
    try {
        // An empty list is passed on too, and the message about it comes only afterwards. The
        // dialog stays open after storing.
        GravarAssociacoes(m_contexto.DM().Conexao(), m_principal->first, m_principal->second, m_lista,
                          m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (m_lista.isEmpty())
        MensagemOK(u"Nao existe Itens na Lista!!!"_s);
}

void TF_AssocIt::mostrar(int linhaAtual)
{
    // The rows must exist before the cells are set. The table owns its items and deletes the one a
    // new item replaces.
    DBGrid1->setRowCount(int(m_lista.size()));
    for (int i = 0; i < m_lista.size(); ++i) {
        const ItemAssociado &a = m_lista.at(i);
        const QStringList celulas{QString::number(a.cditem), a.deitem, a.undven, a.mrcitem, QString::number(a.cdemp)};
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
    if (linhaAtual >= 0 && linhaAtual < m_lista.size())
        DBGrid1->setCurrentCell(linhaAtual, 0);
}

bool TF_AssocIt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F2) {
            SpeedButton3->click();
            // The key is consumed here, so the field does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::stock
