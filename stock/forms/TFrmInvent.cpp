/*
 * Runs the stock inventory screen: it calculates, opens, edits, saves, imports, prints and exports
 * the inventory of a company up to a date. The rows live in m_linhas and the grid mirrors them
 * index by index, so whatever replaces the list goes through mostrar, while a typed cell comes
 * back through celulaEditada. m_aberto remembers which inventory was last opened or calculated,
 * and reabrir reads it from the database again, dropping what was typed since. Edits, insertions
 * and deletions stay in memory until "Salvar". Long jobs run through emSegundoPlano on a session
 * of their own, and their results are shown only after it returns.
 */
#include "stock/forms/TFrmInvent.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/ui/AberturaDaJanela.h"
#include "stock/products/ListasDoEstoque.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TrabalhoComProgresso.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/VendrixHome.h"
#include "stock/forms/CamposDeCodigo.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/ArquivoSped.h"
#include "stock/inventory/LivroDeInventario.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>
#include <utility>

using namespace Qt::StringLiterals;

namespace vx::stock {

using namespace inventario;

namespace {

const QString Sobrepor = u"Ja existe um inventario salvo com esta data, deseja sobrepor o arquivo existente?"_s;

// Replacing a saved inventory is confirmed in a box of its own caption.
bool sobreporConfirmado()
{
    // Only the answer 1 counts as yes, so any other result leaves the saved inventory alone.
    return MensagemSimNaoComTitulo(Sobrepor, u"Confirmação"_s) == 1;
}
const QString Concluido = u"Processo concluído com sucesso!"_s;

// The grid's columns, as the list's fields lie in them.
enum ColunaDaGrade {
    // The order is shared by three places: the texts built in escreverLinha, the pointer table in
    // celulaEditada and the headers given to the grid. The range tests, such as ColunaCompra to
    // ColunaSaldo, also need the numeric columns to stay adjacent. The grid has one more column
    // after ColunaTotal, "emp" at index 9, which has no name here.
    ColunaCodigo,
    ColunaDescricao,
    ColunaUnidade,
    ColunaCompra,
    ColunaAntes,
    ColunaEntradas,
    ColunaSaida,
    ColunaSaldo,
    ColunaTotal,
};

// The whole text must match the format and be a real day: "31/02/2024" gives an invalid QDate, and
// so does a box holding only the slashes of its mask. Callers test isValid().
QDate dataDigitada(const QLineEdit *campo)
{
    return QDate::fromString(campo->text().trimmed(), u"dd/MM/yyyy"_s);
}

} // namespace

// Builds the widgets first, then connects them, and calls FormShow last because that writes into
// the company box, the grid and the total labels, which must exist by then.
TFrmInvent::TFrmInvent(shell::IContextoDoMenu &contexto, QWidget *parent) : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"FrmInvent"_s);
    setWindowTitle(u"Registro de Inventário"_s);
    FundoDoTema(this, contexto);
    m_campos = new CamposDeCodigo(contexto, this);
    auto *v = new QVBoxLayout(this);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Empresa"_s, this));
    edtemp = Nomeado<QLineEdit>(this, "edtemp");
    topo->addWidget(edtemp);
    SpeedButton1 = BotaoNaBarra(this, topo, "SpeedButton1", u"F2"_s);
    SpeedButton1->setFocusPolicy(Qt::NoFocus); // Enter in the box goes on to the date
    lbemp = Nomeado<QLabel>(this, "lbemp");
    topo->addWidget(lbemp);
    topo->addWidget(new QLabel(u"Até a data:"_s, this));
    data = Nomeado<QLineEdit>(this, "data");
    data->setInputMask(u"99/99/9999"_s);
    topo->addWidget(data);
    BitBtn1 = BotaoNaBarra(this, topo, "BitBtn1", u"OK"_s);
    SpeedButton2 = BotaoNaBarra(this, topo, "SpeedButton2", u"Abrir"_s);
    SpeedButton2->setToolTip(u"Abrir inventário..."_s);
    topo->addStretch();
    v->addLayout(topo);

    auto *base = new QHBoxLayout;
    rbMovEst = Nomeado<QRadioButton>(this, "rbMovEst");
    rbMovEst->setText(u"Pela Movimentação de Estoque"_s);
    rbNotas = Nomeado<QRadioButton>(this, "rbNotas");
    rbNotas->setText(u"Pelas Notas Fiscais de Entrada e Saída"_s);
    // The invoices are the default base of the calculation; BitBtn1Click reads only rbMovEst and
    // takes this one when the other is not checked.
    rbNotas->setChecked(true);
    base->addWidget(rbMovEst);
    base->addWidget(rbNotas);
    base->addStretch();
    v->addLayout(base);

    DBGrid1 = GradeDoEstoque(this, "DBGrid1",
                             {u"Código"_s, u"Descrição"_s, u"Und"_s, u"Compra"_s, u"Antes"_s, u"Entradas"_s, u"Saida"_s,
                              u"Saldo"_s, u"Total"_s, u"emp"_s},
                             1);
    // Several rows can be marked at once, which btexcluirClick relies on to remove them together.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Rows are reviewed in place: a quantity, a value or a description typed
    // over is what the inventory keeps.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    // Brings the grid's key presses to eventFilter, where Delete removes rows.
    DBGrid1->installEventFilter(this);
    // itemChanged fires for texts set by code as well as for typed ones; m_escrevendo is what lets
    // celulaEditada tell them apart.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) { celulaEditada(item); });
    v->addWidget(DBGrid1, 1);

    auto *totais = new QHBoxLayout;
    // Adds a caption and its value label to the totals bar and returns the label, which totalizar
    // fills later.
    auto total = [&](const char *nome, const QString &rotulo) {
        totais->addWidget(new QLabel(rotulo, this));
        auto *l = Nomeado<QLabel>(this, nome);
        totais->addWidget(l);
        return l;
    };
    lbantes = total("lbantes", u"Anterior:"_s);
    lbcompra = total("lbcompra", u"Compras:"_s);
    lbvenda = total("lbvenda", u"Vendas:"_s);
    lbtotal = total("lbtotal", u"Total:"_s);
    lbitens = total("lbitens", u"Itens: "_s);
    totais->addStretch();
    v->addLayout(totais);

    auto *livro = new QHBoxLayout;
    livro->addWidget(new QLabel(u"Emissão:"_s, this));
    dtimpressao = Nomeado<QLineEdit>(this, "dtimpressao");
    dtimpressao->setInputMask(u"99/99/9999"_s);
    livro->addWidget(dtimpressao);
    livro->addWidget(new QLabel(u"Nro. Pagina"_s, this));
    Mepagina = Nomeado<QLineEdit>(this, "Mepagina");
    livro->addWidget(Mepagina);
    BitBtn2 = BotaoNaBarra(this, livro, "BitBtn2", u"Imprimir"_s);
    BitBtn3 = BotaoNaBarra(this, livro, "BitBtn3", u"SPED"_s);
    BitBtn3->setToolTip(u"Importar do SPED"_s);
    btRegistroH = BotaoNaBarra(this, livro, "btRegistroH", u"Gerar Registro H"_s);
    livro->addStretch();
    v->addLayout(livro);

    auto *b = new QHBoxLayout;
    btnovo = BotaoNaBarra(this, b, "btnovo", u"Inserir"_s);
    btexcluir = BotaoNaBarra(this, b, "btexcluir", u"Excluir"_s);
    BitBtn5 = BotaoNaBarra(this, b, "BitBtn5", u"Salvar"_s);
    BitBtn7 = BotaoNaBarra(this, b, "BitBtn7", u"Somar com Depósitos"_s);
    BitBtn4 = BotaoNaBarra(this, b, "BitBtn4", u"Excel"_s);
    b->addStretch();
    btfechar = BotaoNaBarra(this, b, "btfechar", u"Fechar"_s);
    v->addLayout(b);
    AplicaEstiloNasGrades(this);

    m_campos->Ligar(edtemp, lbemp,
                    {u"t_emp"_s, {u"deemp"_s, u"cdemp"_s}, {u"Empresa"_s, u"Código"_s}, u"cdemp"_s, u"apelido"_s,
                     u"<Todas>"_s, u"Código da empresa inválido! Pesquisar o correto? "_s});
    ui::TeclasDaTela::de(this)
        .enterAvanca({edtemp, data, dtimpressao, Mepagina})
        .colunasDecimais(DBGrid1, {ColunaCompra, ColunaAntes, ColunaEntradas, ColunaSaida, ColunaSaldo});

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { m_campos->Pesquisar(edtemp); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(btnovo, &QPushButton::clicked, this, [this] { btnovoClick(); });
    connect(btexcluir, &QPushButton::clicked, this, [this] { btexcluirClick(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(btRegistroH, &QPushButton::clicked, this, [this] { btRegistroHClick(); });
    connect(btfechar, &QPushButton::clicked, this, &QWidget::close);
    // The menu item stays disabled for as long as this screen exists; the destructor enables it
    // again, so the two calls must be kept as a pair.
    m_contexto.HabilitarItem(QString::fromLatin1(ItemDoMenu), false);
    FormShow();
}

TFrmInvent::~TFrmInvent()
{
    m_contexto.HabilitarItem(QString::fromLatin1(ItemDoMenu), true);
}

// The focus is set only when AberturaDaJanela accepts the event; on any other showing the user's
// focus is left where it was.
void TFrmInvent::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    edtemp->setFocus();
}

// Puts the screen back to its start: current company, today as the issue date, page 1 and an empty
// list. Clearing m_aberto matters as much as clearing the rows, since a later reabrir would
// otherwise bring the former inventory back. The inventory date and the chosen base are not
// touched.
void TFrmInvent::FormShow()
{
    lbemp->clear();
    edtemp->setText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    dtimpressao->setText(m_contexto.Relogio().today().toString(u"dd/MM/yyyy"_s));
    Mepagina->setText(u"1"_s);
    m_aberto.reset();
    mostrar({});
    // Started again after a save, the screen waits in the company box as
    // when it opened.
    edtemp->setFocus();
}

// An empty box or text that is not a whole number gives no value, with a message only if `avisar`
// is set. Only the number's form is checked here, not whether such a company exists.
std::optional<int> TFrmInvent::empresa(bool avisar)
{
    bool ok = false;
    const QString t = edtemp->text().trimmed();
    const int e = t.toInt(&ok);
    if (ok)
        return e;
    if (avisar)
        MensagemOK(u"Erro: '%1' não é um código de empresa válido."_s.arg(t));
    return std::nullopt;
}

// The message quotes the text as it stands in the box, mask slashes included; without `avisar` an
// invalid date is simply no value.
std::optional<QDate> TFrmInvent::dataDoInventario(bool avisar) const
{
    const QDate d = dataDigitada(data);
    if (d.isValid())
        return d;
    if (avisar)
        MensagemOK(u"Erro: '%1' não é uma data válida."_s.arg(data->text()));
    return std::nullopt;
}

// Reads both boxes and gives a pair only if both are valid. `dataPrimeiro` chooses which is
// checked first, and the short-circuit stops at the first failure, so the user gets one message:
// with both boxes blank, true complains about the date and false about the company.
std::optional<std::pair<int, QDate>> TFrmInvent::inventarioDigitado(bool dataPrimeiro)
{
    std::optional<int> e;
    std::optional<QDate> d;
    if (dataPrimeiro ? !(d = dataDoInventario(true)) || !(e = empresa(true))
                     : !(e = empresa(true)) || !(d = dataDoInventario(true)))
        return std::nullopt;
    return std::pair{*e, *d};
}

// Runs `trabalho` under a progress window with a session opened inside the job from a copy of the
// connection data, apart from the one the screen uses. The lambdas capture locals by reference and
// callers read the results on the next line, so this relies on ExecutarComProgresso returning only
// once the job has ended. Callers catch vx::Error around it.
void TFrmInvent::emSegundoPlano(const QString &mensagem, const std::function<void(Session &)> &trabalho)
{
    const TVendrixDbConnectionInfo conexao = m_contexto.DM().Conexao().info();
    ExecutarComProgresso(this, windowTitle(), mensagem, false, [&](AndamentoDoTrabalho &) {
        Session s(conexao);
        s.open();
        trabalho(s);
    });
}

// Takes over the list and rebuilds the whole grid from it, keeping grid row i equal to
// m_linhas[i]; editing and deleting use the row number as the list index. To add rows, callers
// copy m_linhas, append to the copy and pass it here.
void TFrmInvent::mostrar(QList<LinhaDoInventario> linhas)
{
    m_linhas = std::move(linhas);
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i)
        escreverLinha(i, true);
    totalizar();
}

// Writes row i of the list into the grid. With `novas` it creates the cells, with their alignment
// and flags; without it, it reuses the existing ones, so the row must have been written once with
// `novas` before, or item() would return null.
void TFrmInvent::escreverLinha(int i, bool novas)
{
    // Setting texts and colours fires itemChanged, which would come back into celulaEditada as if
    // typed. The former value is kept and put back at the end, so a nested call does not lift the
    // guard while an outer one is still writing.
    const bool antes = std::exchange(m_escrevendo, true);
    const LinhaDoInventario &l = m_linhas.at(i);
    const QStringList celulas{QString::number(l.cditem),      l.deitem.trimmed(),       l.undven.trimmed(),
                              l.valcmp.toString(2, true),     l.saldoant.toString(2, true),
                              l.entradas.toString(2, true),   l.saidas.toString(2, true),
                              l.saldo.toString(2, true),      l.total().toString(2, true),
                              QString::number(l.empitem)};
    // The last rule that applies gives the colour.
    std::optional<QColor> cor;
    // For example, 10 before, 4 in and 14 out sets green here, and the balance of 0 then turns it
    // red; a row whose st is "I" ends in the highlight colour whatever its numbers.
    if (l.saldoant > Currency() && (l.entradas > Currency() || l.saidas > Currency()))
        cor = QColor(Qt::darkGreen);
    if (l.saldo <= Currency())
        cor = QColor(Qt::red);
    if (l.st == u"I")
        cor = DBGrid1->palette().color(QPalette::Highlight);
    for (int c = 0; c < celulas.size(); ++c) {
        QTableWidgetItem *item = novas ? new QTableWidgetItem : DBGrid1->item(i, c);
        item->setText(celulas.at(c));
        if (novas) {
            if (c >= ColunaCompra && c <= ColunaTotal)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The code, the total and the product's company are not typed.
            if (c == ColunaCodigo || c >= ColunaTotal)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
        // An empty variant is written when no rule applies, so a row corrected from a zero balance
        // loses its red and returns to the default colour.
        item->setData(Qt::ForegroundRole, cor ? QVariant(QBrush(*cor)) : QVariant());
        if (novas)
            DBGrid1->setItem(i, c, item);
    }
    m_escrevendo = antes;
}

// Carries a typed cell into its row of m_linhas, then rewrites the row and the totals. Each number
// stands alone: typing new entries does not recalculate the balance stored in the row. Nothing
// reaches the database from here.
void TFrmInvent::celulaEditada(QTableWidgetItem *item)
{
    if (m_escrevendo || !item)
        return;
    const int r = item->row(), c = item->column();
    if (r < 0 || r >= m_linhas.size())
        return;
    LinhaDoInventario &l = m_linhas[r];
    const QString texto = item->text().trimmed();
    // The list's fields hold 60 and 5 characters.
    if (c == ColunaDescricao) {
        l.deitem = texto.left(60);
    } else if (c == ColunaUnidade) {
        l.undven = texto.left(5);
    } else if (c >= ColunaCompra && c <= ColunaSaldo) {
        // The pointers follow the column order, so the column minus ColunaCompra picks the field:
        // ColunaEntradas is 5 and ColunaCompra 3, which gives index 2, l.entradas. A numeric
        // column added to the grid must be added here in the same position.
        Currency *const campos[] = {&l.valcmp, &l.saldoant, &l.entradas, &l.saidas, &l.saldo};
        const std::optional<Currency> valor = NumeroDigitado(texto);
        if (!valor) {
            // The row has not been changed yet, so writing it again puts the former value back in
            // the cell before the message appears.
            escreverLinha(r, false);
            MensagemOK(u"'%1' não é um número válido."_s.arg(texto));
            return;
        }
        *campos[c - ColunaCompra] = *valor;
    } else {
        return;
    }
    // Shows the value as it was stored: numbers with their two decimals, texts cut to their
    // length, and the row's total and colour brought up to date.
    escreverLinha(r, false);
    totalizar();
}

// The totals are taken from the whole list each time rather than adjusted, so every change to
// m_linhas must be followed by this call; mostrar and celulaEditada do it.
void TFrmInvent::totalizar()
{
    m_totais = Totalizar(m_linhas);
    lbantes->setText(m_totais.antes.toString(2, true));
    lbcompra->setText(m_totais.compra.toString(2, true));
    lbvenda->setText(m_totais.venda.toString(2, true));
    lbtotal->setText(m_totais.total.toString(2, true));
    lbitens->setText(Currency::fromInt(m_totais.itens).toString(2, true));
}

// Reads the inventory in m_aberto from the database and shows it in place of the current rows,
// unsaved changes included. With nothing open it just empties the grid. The date in the pair may
// be absent and is passed on that way. A failed read raises an error, which the callers catch.
void TFrmInvent::reabrir()
{
    if (!m_aberto) {
        mostrar({});
        return;
    }
    mostrar(AbrirInventario(m_contexto.DM().Conexao(), m_aberto->first, m_aberto->second));
    // An inventory opened is read from its first row; none is selected by
    // that, so "Excluir" still asks for a choice.
    if (DBGrid1->rowCount() > 0)
        DBGrid1->selectionModel()->setCurrentIndex(DBGrid1->model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

void TFrmInvent::BitBtn1Click()
{
    const auto inventario = inventarioDigitado(false);
    if (!inventario)
        return;
    const int e = inventario->first;
    const QDate d = inventario->second;
    try {
        bool sobrepor = false;
        // If an inventory is already saved for this company and date, a refusal to replace it
        // opens the saved one instead of calculating. Acceptance goes to CalcularInventario as
        // `sobrepor`.
        if (ExisteInventarioSalvo(m_contexto.DM().Conexao(), e, d)) {
            if (!sobreporConfirmado()) {
                m_aberto = {{e, d}};
                reabrir();
                MensagemOK(Concluido);
                return;
            }
            sobrepor = true;
        }
        const BaseDoCalculo base =
            rbMovEst->isChecked() ? BaseDoCalculo::MovimentacaoDeEstoque : BaseDoCalculo::NotasFiscais;
        QList<LinhaDoInventario> linhas;
        const Clock &relogio = m_contexto.Relogio();
        emSegundoPlano(u"Calculando o inventário..."_s, [&](Session &s) {
            linhas = CalcularInventario(s, e, d, base, sobrepor, relogio);
        });
        // Set only after the job has succeeded, so a failed calculation leaves the former list and
        // what reabrir would read as they were. The date is left out, unlike in the branch that
        // opens the saved inventory, so a later reabrir asks for this company's list without a
        // date.
        m_aberto = {{e, std::nullopt}};
        mostrar(std::move(linhas));
    } catch (const Error &erro) {
        MensagemOK(u"Erro: "_s + erro.message());
        return;
    }
    MensagemOK(Concluido);
}

void TFrmInvent::SpeedButton2Click()
{
    const std::optional<int> e = empresa(true);
    if (!e)
        return;
    const QString texto = data->text();
    std::optional<QDate> d;
    // The mask keeps its slashes in the text of an empty box, so they are removed before testing
    // for blank. A blank date is accepted and opens the company's list without one; a partly
    // filled or impossible date is reported and stops here.
    if (QString(texto).remove(u'/').trimmed().isEmpty())
        d.reset();
    else if (!(d = dataDoInventario(true)))
        return;
    try {
        m_aberto = {{*e, d}};
        reabrir();
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

// Adds a product chosen from a search to the end of the list. The company and date must be valid
// before the search opens, because the product's row is built for them; the row is stored only
// when the list is saved.
void TFrmInvent::btnovoClick()
{
    const auto inventario = inventarioDigitado(true);
    if (!inventario)
        return;
    const int e = inventario->first;
    const QDate d = inventario->second;
    shell::PedidoDeConsulta pedido;
    pedido.tabela = u"t_itens"_s;
    pedido.campos = {u"deitem"_s, u"undven"_s, u"codcst"_s, u"cditem"_s};
    pedido.titulos = {u"Descrição"_s, u"Und"_s, u"CST"_s, u"Código"_s};
    pedido.campoRetorno = u"cditem"_s;
    // Only products whose ativosn is "S" are offered.
    pedido.filtros = {{u"ativosn"_s, shell::FiltroDaConsulta::Operador::Igual, u"S"_s}};
    try {
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(pedido);
        if (!r.escolhido())
            return;
        QList<LinhaDoInventario> linhas = m_linhas;
        linhas << ProdutoParaOInventario(m_contexto.DM().Conexao(), r.valor.toInt(),
                                         m_contexto.EmpresaAtual().CDEMP(), e, d, m_contexto.Relogio());
        mostrar(std::move(linhas));
        // mostrar rebuilt every row, so the current cell is set afterwards, to the last row, where
        // the new product lies.
        DBGrid1->setCurrentCell(DBGrid1->rowCount() - 1, 0);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

// Removes the marked rows from the list, from the button or from the Delete key. The saved
// inventory does not change until "Salvar".
void TFrmInvent::btexcluirClick()
{
    std::set<int> marcadas;
    for (const QModelIndex &i : DBGrid1->selectionModel()->selectedRows())
        marcadas.insert(i.row());
    if (marcadas.empty()) {
        MensagemOK(u"Selecione ao menos um registro..."_s);
        return;
    }
    if (MensagemSimNao(u"Deseja Excluir os registros selecionados? "_s) != 1)
        return;
    // The remaining rows are gathered into a new list, so the marked numbers stay valid
    // throughout: with rows 1 and 3 of five marked, rows 0, 2 and 4 are kept. Removing in place
    // would shift the later ones.
    QList<LinhaDoInventario> restantes;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (!marcadas.contains(i))
            restantes << m_linhas.at(i);
    mostrar(std::move(restantes));
    MensagemOK(u"Concluído!"_s);
}

void TFrmInvent::BitBtn5Click()
{
    // Without a date nothing is stored; a date mistyped keeps the rows.
    if (QString(data->text()).remove(u'/').trimmed().isEmpty()) {
        FormShow();
        return;
    }
    // The date is checked first, so a mistyped one is reported before the company.
    const auto inventario = inventarioDigitado(true);
    if (!inventario)
        return;
    const int e = inventario->first;
    const QDate d = inventario->second;
    try {
        // A refusal leaves the rows on the screen, still unsaved, so another date can be typed.
        if (ExisteInventarioSalvo(m_contexto.DM().Conexao(), e, d) && !sobreporConfirmado())
            return;
        // The job works on its own copy of the rows, edits included, instead of the member the
        // screen uses.
        const QList<LinhaDoInventario> linhas = m_linhas;
        emSegundoPlano(u"Salvando o inventário..."_s, [&](Session &s) { SalvarInventario(s, e, d, linhas); });
    } catch (const Error &erro) {
        MensagemDoErro(erro);
        return;
    }
    MensagemOK(u"Dados Salvos com sucesso!"_s);
    // Reached only after a successful save; it empties the list. On an error the method has
    // already returned with the rows still in the grid, so saving can be tried again.
    FormShow();
}

// Blank boxes are tested first to get their own messages; text that is present but invalid is then
// reported by inventarioDigitado. The sum is made in the database, not from the grid, so the
// result is read back with reabrir and rows not yet saved are replaced by it.
void TFrmInvent::BitBtn7Click()
{
    if (edtemp->text().trimmed().isEmpty()) {
        MensagemOK(u"Informe a empresa!"_s);
        return;
    }
    if (QString(data->text()).remove(u'/').trimmed().isEmpty()) {
        MensagemOK(u"Informe a data do inventário!"_s);
        return;
    }
    const auto inventario = inventarioDigitado(false);
    if (!inventario)
        return;
    const int e = inventario->first;
    const QDate d = inventario->second;
    try {
        emSegundoPlano(u"Somando os inventários dos depósitos..."_s, [&](Session &s) { SomarComDepositos(s, e, d); });
        m_aberto = {{e, d}};
        reabrir();
    } catch (const Error &erro) {
        MensagemDoErro(erro);
        return;
    }
    MensagemOK(Concluido);
}

void TFrmInvent::BitBtn4Click()
{
    // The grid as it is shown goes to a new spreadsheet; that export tells
    // its own failures, and only one it could not tell brings the export
    // form, with the columns of the product's register.
    try {
        // The return on the next line is reached only if nothing was thrown; an exception falls
        // through to the export form below.
        ExportaGradeParaCalc(DBGrid1);
        return;
    } catch (const std::exception &) {
    }
    // This model is built from m_linhas, not from the grid, because the barcode has no column
    // there. Its six columns must agree with the headers, the cell list and the indexes passed to
    // ExportarDados.
    QStandardItemModel dados(int(m_linhas.size()), 6);
    dados.setHorizontalHeaderLabels(
        {u"Código"_s, u"Descrição"_s, u"UND"_s, u"Custo"_s, u"Saldo"_s, u"CodigoDeBarras"_s});
    for (int i = 0; i < m_linhas.size(); ++i) {
        const LinhaDoInventario &l = m_linhas.at(i);
        const QStringList celulas{QString::number(l.cditem), l.deitem.trimmed(), l.undven.trimmed(),
                                  l.valcmp.toString(2, true), l.saldo.toString(2, true), l.barcodeit};
        for (int c = 0; c < celulas.size(); ++c)
            dados.setItem(i, c, new QStandardItem(celulas.at(c)));
    }
    m_contexto.Dialogos().ExportarDados(dados, {0, 1, 2, 3, 4, 5});
}

// Checks page, rows and issue date in that order, moving the focus to the box to fill, and then
// shows the book in the preview. The rows are those in memory, so edits not yet saved are printed
// too.
void TFrmInvent::BitBtn2Click()
{
    bool ok = false;
    const int pagina = Mepagina->text().trimmed().toInt(&ok);
    if (!ok) {
        MensagemOK(u"'%1' não é um número de página válido."_s.arg(Mepagina->text()));
        Mepagina->setFocus();
        return;
    }
    if (m_linhas.isEmpty()) {
        MensagemOK(u"Nenhum registro encontrado!"_s);
        edtemp->setFocus();
        edtemp->selectAll();
        return;
    }
    if (QString(dtimpressao->text()).remove(u'/').trimmed().isEmpty()) {
        MensagemOK(u"Informe a Data para referencia Fiscal!"_s);
        dtimpressao->setFocus();
        dtimpressao->selectAll();
        return;
    }
    try {
        DadosDoLivro dados;
        dados.estoqueEm = dtimpressao->text();
        dados.primeiraFolha = pagina;
        // Without documents for the company, dados.firma keeps its default. A list that is
        // returned must hold at least three entries, since at() requires a valid index. A company
        // box that is not a number is looked up as 0.
        if (const std::optional<QStringList> firma =
                ListasDoEstoque(m_contexto.DM().Conexao()).DocumentosDaEmpresa(edtemp->text().trimmed().toInt()))
            dados.firma = {firma->at(0), firma->at(1), firma->at(2)};
        m_contexto.Dialogos().Visualizar(LivroDeInventario(m_linhas, dados)->build(), u"Relatório..."_s);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

void TFrmInvent::BitBtn3Click()
{
    // The program's folder is the home: the binaries' folder is read-only.
    const QString caminho = QFileDialog::getOpenFileName(this, u"Importar do SPED"_s,
                                                         VendrixHome::file(u"CONTAGEM.TXT"_s), u"*.TXT"_s);
    // A cancelled dialog returns an empty path, and nothing is imported.
    if (!caminho.isEmpty())
        ImportarArquivo(caminho);
}

// Appends the rows of a counting file to the open inventory. A file that does not exist or cannot
// be opened ends the import without a message and with the screen unchanged.
void TFrmInvent::ImportarArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    const QByteArray conteudo = f.readAll();
    const QDate emissao = dataDigitada(dtimpressao);
    // The import is dated by the issue date box, or by today if that is not a valid date. The same
    // date is written into the inventory date box, so a following "Salvar" stores the rows under
    // it.
    const QDate dataDoArquivo = emissao.isValid() ? emissao : m_contexto.Relogio().today();
    data->setText(dataDoArquivo.toString(u"dd/MM/yyyy"_s));
    ContextoDaImportacao c;
    c.data = dataDoArquivo;
    // A session without a positive head-office number falls back to 1.
    c.matriz = m_contexto.Sessao().matriz > 0 ? m_contexto.Sessao().matriz : 1;
    c.computador = NomeDoComputador();
    c.usuario = m_contexto.UsuarioAtual().CDUSU().trimmed();
    try {
        // What was not saved is dropped: the grid is read again first.
        reabrir();
        ResultadoDaImportacao r;
        const Clock &relogio = m_contexto.Relogio();
        emSegundoPlano(u"Importando o inventário do arquivo..."_s,
                       [&](Session &s) { r = ImportarSped(s, conteudo, c, relogio); });
        // Joins the imported rows after those reabrir has just read; with no inventory open, only
        // the imported rows remain. An import that fails never gets here, but the grid has already
        // been read again by then.
        QList<LinhaDoInventario> linhas = m_linhas;
        linhas << r.linhas;
        mostrar(std::move(linhas));
    } catch (const Error &erro) {
        MensagemDoErro(erro);
        return;
    }
    MensagemOK(u"Processo concluído com sucesso!!!"_s);
}

void TFrmInvent::btRegistroHClick()
{
    const QString caminho = DialogService::current().chooseSaveFile(
        u"Gerar Registro H"_s, VendrixHome::file(u"REGISTRO_H.TXT"_s), u"*.TXT"_s);
    if (!caminho.isEmpty())
        GravarRegistroH(caminho);
}

// Writes the rows in memory, saved or not, dated by the inventory date box or by today if that is
// not valid.
void TFrmInvent::GravarRegistroH(const QString &caminho)
{
    const QDate d = dataDoInventario().value_or(m_contexto.Relogio().today());
    QSaveFile f(caminho);
    // The steps run in order and stop at the first failure. QSaveFile writes to a temporary file
    // and replaces the target only on commit(), so a failed write leaves an earlier file of that
    // name as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(BlocoH(m_linhas, d)) < 0 || !f.commit()) {
        MensagemOK(u"Não foi possível gravar o arquivo %1: %2"_s.arg(caminho, f.errorString()));
        return;
    }
    MensagemOK(u"Arquivo gerado: %1"_s.arg(caminho));
}

// Makes Delete on the grid act as "Excluir". Returning true consumes the key, so the grid, which
// starts editing on key presses, does not handle it as well. The filter sits on the grid and not
// on the cell editors, so Delete inside an open editor still erases text.
bool TFrmInvent::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        btexcluirClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vx::stock
