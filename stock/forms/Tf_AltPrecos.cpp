/*
 * Lists recorded price changes by period, city, product, supplier, manufacturer and user, and
 * hands the rows to a report, an export or the label screen. Consultar() is where m_linhas is
 * filled, and mostrar() copies it into the grid; the outputs work from what the last query left
 * and do not query again. A click on a column title stores the order in m_ordem and runs the query
 * afresh, so the sorting is the query's and the filter is read again as it then stands.
 * comCustos() decides whether the purchase and cost columns appear.
 */
#include "stock/forms/Tf_AltPrecos.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/report/DisplayList.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/products/ListasDoEstoque.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// The purchase and cost columns, shown only with the right.
constexpr int ColunasDeCusto[] = {6, 7, 8, 9};

// Under the mask an emptied field still returns its separators, so "//" is how no date reads, and
// it gives nullopt. 31/02/2024 fits the mask but is no date and throws, as does a date whose year
// is missing; Consultar() shows the error.
std::optional<QDate> dia(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    if (t == u"//")
        return std::nullopt;
    const QDate d = QDate::fromString(t, u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Error(u"'%1' não é uma data válida."_s.arg(e->text()));
    return d;
}

} // namespace

// No price changes are read here: the grid stays empty until the first query. When the cities
// cannot be read the dialog still opens, with nothing selected in that list.
Tf_AltPrecos::Tf_AltPrecos(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"f_AltPrecos"_s);
    setWindowTitle(u"Relatório de Alterações de Preços..."_s);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    v->addLayout(g);
    const auto rotulo = [this, g](int l, int c, const QString &t) { g->addWidget(new QLabel(t, this), l, c); };
    const auto edit = [this](const char *nome) {
        auto *e = Nomeado<QLineEdit>(this, nome);
        e->installEventFilter(this);
        return e;
    };
    rotulo(0, 0, u"Período de"_s);
    ini = edit("ini");
    fin = edit("fin");
    for (QLineEdit *d : {ini, fin})
        d->setInputMask(u"99/99/9999"_s);
    g->addWidget(ini, 0, 1);
    rotulo(0, 2, u"até"_s);
    g->addWidget(fin, 0, 3);
    rotulo(0, 4, u"Cidade"_s);
    cbcid = Nomeado<QComboBox>(this, "cbcid");
    g->addWidget(cbcid, 0, 5);
    rotulo(1, 0, u"Produto"_s);
    edtcod = edit("edtcod");
    g->addWidget(edtcod, 1, 1);
    auto *h = new QHBoxLayout;
    btProduto = BotaoNaBarra(this, h, "btProduto", u"F2"_s);
    lbdesc = Nomeado<QLabel>(this, "lbdesc");
    h->addWidget(lbdesc, 1);
    g->addLayout(h, 1, 2, 1, 4);
    rotulo(2, 0, u"Fornecedor:"_s);
    edtForn = edit("edtForn");
    g->addWidget(edtForn, 2, 1);
    auto *hf = new QHBoxLayout;
    btFornecedor = BotaoNaBarra(this, hf, "btFornecedor", u"F2"_s);
    // Lookup buttons, not stops of the Enter walk through the inputs.
    for (QPushButton *b : {btProduto, btFornecedor})
        b->setFocusPolicy(Qt::NoFocus);
    g->addLayout(hf, 2, 2);
    rotulo(2, 3, u"Fabricante:"_s);
    EdtFab = edit("EdtFab");
    g->addWidget(EdtFab, 2, 4);
    rotulo(3, 0, u"Usuário"_s);
    // Held by its own type until `antes` is set, since a plain QComboBox has no such member.
    auto *usuarios = Nomeado<ui::ListaAoAbrir>(this, "usuario");
    // Read again each time it drops down.
    usuarios->antes = [this] { carregarUsuarios(); };
    usuario = usuarios;
    usuario->setEditable(true);
    g->addWidget(usuario, 3, 1);
    ui::TeclasDaTela::de(this).enterAvanca({ini, fin, cbcid, edtcod, edtForn, EdtFab, usuario});

    // The order of these titles is shared by ColunasDeCusto, the cells built in mostrar(), the
    // column numbers in Excel() and the index that OrdenarPor() receives. Moving a title means
    // moving it in all of them.
    DBGrid1 = GradeDeLeitura(this, "DBGrid1", {u"Codigo"_s, u"Descricao"_s, u"Prç.Ant"_s, u"Prç.Novo"_s, u"Min.Ant"_s,
                                               u"Min.Nov"_s, u"CompAnt"_s, u"CompNov"_s, u"CustoAnt"_s, u"CustoNov"_s,
                                               u"OldPrecoAtac"_s, u"PrecoAtacNov"_s, u"Data"_s, u"Usuario"_s});
    v->addWidget(DBGrid1, 1);
    auto *b = new QHBoxLayout;
    b->addWidget(new QLabel(u"Quant. de Registros Alterados:"_s, this));
    lbQuant = Nomeado<QLabel>(this, "lbQuant");
    b->addWidget(lbQuant);
    b->addStretch();
    btConsultar = BotaoNaBarra(this, b, "btConsultar", u"Consultar"_s);
    btImprimir = BotaoNaBarra(this, b, "btImprimir", u"Imprimir"_s);
    btExcel = BotaoNaBarra(this, b, "btExcel", u"Excel"_s);
    btEtiquetas = BotaoNaBarra(this, b, "btEtiquetas", u"Gerar Etiquetas"_s);
    btFechar = BotaoNaBarra(this, b, "btFechar", u"Fechar"_s);
    v->addLayout(b);
    AplicaEstiloNasGrades(this);

    connect(btConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(btExcel, &QPushButton::clicked, this, [this] { Excel(); });
    connect(btEtiquetas, &QPushButton::clicked, this, [this] { GerarEtiquetas(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btProduto, &QPushButton::clicked, this, [this] { consultarProduto(); });
    connect(btFornecedor, &QPushButton::clicked, this, [this] { consultarFornecedor(); });
    connect(edtcod, &QLineEdit::editingFinished, this, [this] { produtoDigitado(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenarPor(c); });

    PeriodoDeHoje(contexto, ini, fin);
    try {
        Session &s = contexto.DM().Conexao();
        cbcid->addItems(CidadesDasAlteracoes(s));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    cbcid->setCurrentIndex(cbcid->count() > 0 ? 0 : -1);
    carregarUsuarios();
}

// Looked up at each call and not kept, so the grid, the report and the export each follow the
// right as it stands when they run.
bool Tf_AltPrecos::comCustos() const
{
    return m_contexto.ItemHabilitado(u"EstoquecadastrodeProdutosAlterar1"_s);
}

// m_linhas is emptied before the try and mostrar() runs after it. A wrong date or a failed query
// therefore leaves an empty grid and a count of 0, not the rows of the former filter under the new
// one.
void Tf_AltPrecos::Consultar()
{
    for (const int c : ColunasDeCusto)
        DBGrid1->setColumnHidden(c, !comCustos());
    m_linhas.clear();
    try {
        FiltroDasAlteracoes f;
        f.cidade = cbcid->currentText();
        f.inicio = dia(ini);
        f.fim = dia(fin);
        f.produto = edtcod->text();
        f.fornecedor = edtForn->text();
        f.fabricante = EdtFab->text();
        f.usuario = usuario->currentText();
        f.ordem = m_ordem;
        m_linhas = ConsultarAlteracoes(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrar();
}

void Tf_AltPrecos::mostrar()
{
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const AlteracaoDePreco &a = m_linhas.at(i);
        const QStringList celulas{QString::number(a.codigo), a.descricao, a.precoAnt.toString(2, true),
                                  a.precoNov.toString(2, true), a.minAnt.toString(2, true), a.minNov.toString(2, true),
                                  a.cmpAnt.toString(2, true), a.cmpNov.toString(2, true), a.custoAnt.toString(2, true),
                                  a.custoNov.toString(2, true), a.atacAnt.toString(2, true), a.atacNov.toString(2, true),
                                  a.data.toString(u"dd/MM/yyyy HH:mm:ss"_s), a.usuario};
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
    // Brazilian digit grouping: 1234 rows read 1.234.
    lbQuant->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(m_linhas.size())));
}

// A title beyond the end of ColunasDasAlteracoes() changes nothing. A second click on the same
// title gives the same order again, since no direction is kept.
void Tf_AltPrecos::OrdenarPor(int coluna)
{
    if (coluna < 0 || coluna >= ColunasDasAlteracoes().size())
        return;
    m_ordem = ColunasDasAlteracoes().at(coluna);
    Consultar();
}

void Tf_AltPrecos::Imprimir()
{
    const QString periodo = u"Período de: "_s + ini->text() + u" Até "_s + fin->text();
    try {
        // The company as the main form shows it, as every price report heads it.
        m_contexto.Dialogos().Visualizar(RelatorioDeAlteracoesDePrecos(m_linhas, m_contexto.Sessao().empresa, periodo,
                                                                       comCustos(), m_contexto.Relogio().now())
                                             ->build(),
                                         u"Relatório..."_s);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

void Tf_AltPrecos::Excel()
{
    // Code, description, the four pairs of prices, date and user; purchase
    // and cost only with the right.
    QList<int> colunas{0, 1, 2, 3, 4, 5};
    if (comCustos())
        colunas << 6 << 7 << 8 << 9;
    colunas << 12 << 13;
    // The numbers are columns of the grid. With the right they are 0 to 9, 12 and 13; without it 0
    // to 5, 12 and 13. The wholesale pair, 10 and 11, is in the grid but not in the export.
    m_contexto.Dialogos().ExportarDados(*DBGrid1->model(), colunas);
}

void Tf_AltPrecos::GerarEtiquetas()
{
    QWidget *w = m_contexto.Telas().criar(u"TF_EtiqItens"_s, m_contexto, this);
    if (!w) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Etiquetas de Produtos"_s));
        return;
    }
    // The screen is created by its registered name, so this code knows no type for it and passes
    // the rows through properties, set before exec() blocks.
    w->setProperty("JsonBuffer", QString::fromLatin1(EtiquetasDasAlteracoes(m_linhas)));
    w->setProperty("Tag", 1);
    if (auto *d = qobject_cast<QDialog *>(w))
        d->exec();
    // Its parent would otherwise keep the screen alive until this dialog goes, and each click
    // would add another one.
    delete w;
}

// Shows the description of the typed code. An empty field just clears the label, since the product
// is optional in the filter. A text that is no number is looked up as 0. Finding no description
// offers the search, while a failed query shows its error and offers nothing.
void Tf_AltPrecos::produtoDigitado()
{
    lbdesc->clear();
    const QString codigo = edtcod->text().trimmed();
    if (codigo.isEmpty())
        return;
    try {
        const QString d =
            ListasDoEstoque(m_contexto.DM().Conexao()).DescricaoDoProduto(codigo.toInt()).value_or(QString()).trimmed();
        if (!d.isEmpty()) {
            lbdesc->setText(d);
            return;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (MensagemSimNao(u"Código Inválido, Pesquisar o correto?"_s) == 1)
        consultarProduto();
}

// setText() does not emit editingFinished, so produtoDigitado() is called by hand to show the
// description. Cancelling the lookup leaves the field and the focus as they were.
void Tf_AltPrecos::consultarProduto()
{
    const shell::PedidoDeConsulta p = ConsultaPorDescricao(u"t_itens"_s, u"deitem"_s, u"cditem"_s);
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    edtcod->setText(r.valor);
    produtoDigitado();
    edtForn->setFocus();
}

void Tf_AltPrecos::consultarFornecedor()
{
    const shell::PedidoDeConsulta p = ConsultaPorDescricao(u"t_for"_s, u"defor"_s, u"cdfor"_s);
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (r.escolhido())
        edtForn->setText(r.valor);
}

bool Tf_AltPrecos::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F2 && watched == edtcod) {
            consultarProduto();
            return true;
        }
        if (k->key() == Qt::Key_F2 && watched == edtForn) {
            consultarFornecedor();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The query runs before clear(), so a failure leaves the list as it was. The blank first entry
// allows going back to no user, and the text is restored last because refilling the list changes
// it.
void Tf_AltPrecos::carregarUsuarios()
{
    const QString atual = usuario->currentText();
    try {
        const QStringList usuarios = UsuariosDasAlteracoes(m_contexto.DM().Conexao());
        usuario->clear();
        usuario->addItem(QString());
        usuario->addItems(usuarios);
        usuario->setCurrentText(atual);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::stock
