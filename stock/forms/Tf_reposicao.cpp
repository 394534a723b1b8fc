/*
 * Runs two product queries, stock per store and the barcode list, each into a paged grid. Both
 * windows take the same path: Consultar reads the fields, builds a ModeloPaginado with the columns
 * of that query, puts it in the grid, connects its signals and then calls Carregar. The row count
 * comes back through TotaisLidos and a failed read through Falfou's message box, while thrown
 * errors end in the catch blocks. The spreadsheet and the printed report go through LerTudo first,
 * because the grid may hold just part of the rows.
 */
#include "stock/forms/Tf_reposicao.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/ui/AberturaDaJanela.h"
#include "stock/products/ListasDoEstoque.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDeCodigo.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/ImpressosDaConsulta.h"
#include "stock/inventory/ReposicaoDeEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

// Shared by all windows of this class and read at each query, so a change takes effect at the next
// Consultar. The barcode list does not use it.
int Tf_reposicao::TamanhoDaPagina = 200;

namespace {

using F = FormatoDaColuna;


// The new model takes the place of the old one in the grid.
ModeloPaginado *trocarModelo(QTableView *g, ModeloPaginado *antigo, ModeloPaginado *novo)
{
    // The view has to leave the old model before that one is destroyed; setModel does not delete
    // it. deleteLater waits for the event loop, so a signal still being handled by the old model
    // ends on a live object.
    g->setModel(novo);
    if (antigo)
        antigo->deleteLater();
    return novo;
}

} // namespace

// Builds the filter, grid and button rows and ties them to Consultar. No query runs here, so
// modelo stays null until the first OK or checkbox click.
Tf_reposicao::Tf_reposicao(shell::IContextoDoMenu &contexto, QWidget *parent) : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"f_reposicao"_s);
    setWindowTitle(u"Consulta de Reposição de Estoque"_s);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    Edit1 = Nomeado<QLineEdit>(this, "Edit1");
    Edit2 = Nomeado<QLineEdit>(this, "Edit2");
    Edit3 = Nomeado<QLineEdit>(this, "Edit3");
    g->addWidget(new QLabel(u"Descrição"_s), 0, 0);
    g->addWidget(Edit1, 1, 0);
    g->addWidget(new QLabel(u"Und"_s), 0, 1);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(new QLabel(u"Fabricante"_s), 0, 2);
    g->addWidget(Edit3, 1, 2);
    BitBtn1 = new QPushButton(u"OK"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    g->addWidget(BitBtn1, 1, 3);
    v->addLayout(g);
    auto *h = new QHBoxLayout;
    CheckBox1 = new QCheckBox(u"Mostrar sem saldo"_s, this);
    CheckBox2 = new QCheckBox(u"Mostrar apenas disponíveis para venda"_s, this);
    CheckBox3 = new QCheckBox(u"Mostrar apenas não disponíveis para venda"_s, this);
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox3})
        h->addWidget(c);
    h->addStretch();
    v->addLayout(h);
    DBGrid1 = GradeDeConsulta(this, "DBGrid1");
    v->addWidget(DBGrid1, 1);
    auto *b = new QHBoxLayout;
    b->addWidget(new QLabel(u"Itens: "_s));
    lbitens = Nomeado<QLabel>(this, "lbitens");
    b->addWidget(lbitens);
    b->addStretch();
    BitBtn4 = new QPushButton(u"Planilha"_s, this);
    BitBtn2 = new QPushButton(u"Fechar"_s, this);
    b->addWidget(BitBtn4);
    b->addWidget(BitBtn2);
    v->addLayout(b);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { Consultar(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { Consultar(); });
    // setChecked does not emit clicked, so clearing CheckBox2 does not start a query of its own;
    // the single Consultar below sees both boxes already settled.
    connect(CheckBox3, &QCheckBox::clicked, this, [this] {
        CheckBox2->setChecked(false);
        Consultar();
    });
    // Reads the remaining pages before the export, which works from the grid and would otherwise
    // miss the rows not loaded yet. Before the first query there is no model and the button does
    // nothing.
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        if (modelo)
            modelo->LerTudo([this] { m_contexto.Dialogos().ParaExcel(*DBGrid1); });
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        close();
    });
    ui::TeclasDaTela::de(this).enterAvanca({Edit1, Edit2, Edit3});
    AplicaEstiloNasGrades(this);
}

void Tf_reposicao::Consultar()
{
    try {
        Session &s = m_contexto.DM().Conexao();
        // Read again at each query, and the same list feeds both the grid columns and the SELECT
        // below. Two separate reads could disagree if a store were added in between. If this read
        // throws, the earlier grid stays as it was.
        const QList<reposicao::ColunaDaLoja> lojas = reposicao::ColunasDasLojas(s);
        QList<ColunaDaGrade> colunas{{u"CDITEM"_s, u"CÓDIGO"_s, F::Inteiro},
                                     {u"DEITEM"_s, u"DESCRIÇÃO"_s},
                                     {u"UNDVEN"_s, u"UND"_s},
                                     {u"MRCITEM"_s, u"MARCA"_s},
                                     {u"SLDATUAL"_s, u"SALDO"_s, F::Quantidade}};
        // One quantity column per store after the five fixed ones: with three stores the grid has
        // eight columns.
        for (const reposicao::ColunaDaLoja &l : lojas)
            colunas << ColunaDaGrade{l.campo, l.titulo, F::Quantidade};
        reposicao::FiltroDaReposicao f;
        f.descricao = Edit1->text();
        f.unidade = Edit2->text();
        f.fabricante = Edit3->text();
        f.mostrarSemSaldo = CheckBox1->isChecked();
        f.apenasDisponiveis = CheckBox2->isChecked();
        f.apenasIndisponiveis = CheckBox3->isChecked();
        modelo = trocarModelo(DBGrid1, modelo, new ModeloPaginado(s.info(), colunas, TamanhoDaPagina, this));
        // The signals are connected before Carregar so that no total or failure can arrive
        // unheard. The first total is the item count. Each model is new, so connections do not
        // pile up from one query to the next.
        connect(modelo, &ModeloPaginado::TotaisLidos, this,
                [this](const QVariantList &t) { lbitens->setText(t.value(0).toString()); });
        connect(modelo, &ModeloPaginado::Falhou, this, [](const QString &m) { MensagemOK(m); });
        modelo->Carregar(reposicao::Reposicao(lojas, f));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Builds the window with the order by code already chosen. The combo uses activated, which fires
// on a user's choice and not when showEvent fills the list, so opening the window runs no query.
TFrmRelProd::TFrmRelProd(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"FrmRelProd"_s);
    setWindowTitle(u"Relatório de Código de Barra"_s);
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    cbemp = Nomeado<QComboBox>(this, "cbemp");
    lbemp = Nomeado<QLabel>(this, "lbemp");
    SpeedButton1 = new QPushButton(u"Consultar"_s, this);
    RadioButton1 = new QRadioButton(u"Código do Produto"_s, this);
    RadioButton2 = new QRadioButton(u"Descrição do Produto"_s, this);
    RadioButton1->setChecked(true);
    h->addWidget(new QLabel(u"Empresa"_s));
    h->addWidget(cbemp);
    h->addWidget(lbemp, 1);
    h->addWidget(SpeedButton1);
    h->addWidget(new QLabel(u"Ordenar por"_s));
    h->addWidget(RadioButton1);
    h->addWidget(RadioButton2);
    v->addLayout(h);
    DBGrid1 = GradeDeConsulta(this, "DBGrid1");
    v->addWidget(DBGrid1, 1);
    auto *b = new QHBoxLayout;
    quant = Nomeado<QLabel>(this, "quant");
    b->addWidget(quant);
    b->addStretch();
    SpeedButton3 = new QPushButton(u"Imprimir"_s, this);
    SpeedButton2 = new QPushButton(u"Sair"_s, this);
    b->addWidget(SpeedButton3);
    b->addWidget(SpeedButton2);
    v->addLayout(b);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { Consultar(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { Consultar(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbemp, &QComboBox::activated, this, [this] { Consultar(); });
    AplicaEstiloNasGrades(this);
}

void TFrmRelProd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event) || m_aberta)
        return;
    // Marked before the list is read, so the combo is filled at most once and a later show cannot
    // add the entries twice. A failed read is not tried again either.
    m_aberta = true;
    try {
        cbemp->addItems({QString(), u"TODAS"_s});
        // Padded with zeros to five digits, the width Consultar cuts off again: company 12 is
        // listed as "00012".
        for (const qint64 cdemp : ListasDoEstoque(m_contexto.DM().Conexao()).CodigosDasEmpresasComNome())
            cbemp->addItem(u"%1"_s.arg(cdemp, 5, 10, QChar(u'0')));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TFrmRelProd::Consultar()
{
    try {
        Session &s = m_contexto.DM().Conexao();
        std::optional<qint64> empresa;
        bool ok = false;
        // "00012" gives 12 in base ten. The blank entry and "TODAS" are no numbers, so ok is false
        // and empresa stays unset, which asks for no particular company.
        const qint64 codigo = cbemp->currentText().left(5).toLongLong(&ok);
        // Both are reset first, so a company without an address, or no company at all, does not
        // keep the data of the previous query.
        lbemp->setText(u"...."_s);
        m_endereco.clear();
        if (ok) {
            empresa = codigo;
            if (std::optional<QStringList> e = ListasDoEstoque(s).EnderecoDaEmpresa(codigo)) {
                // The first entry goes to the label and leaves the list, so the list must not be
                // empty. Blank parts are dropped before joining: "Loja", "Rua A", "", "Centro"
                // gives the label "Loja" and the line "Rua A - Centro".
                lbemp->setText(e->takeFirst());
                e->removeAll(QString());
                m_endereco = e->join(u" - "_s);
            }
        }
        // The columns come from the database, and the field name serves as the heading too. The
        // same names go into the query below, which keeps grid and SELECT in step.
        const QStringList nomes = reposicao::ColunasDosProdutos(s);
        QList<ColunaDaGrade> colunas;
        for (const QString &n : nomes)
            colunas << ColunaDaGrade{n, n};
        modelo = trocarModelo(DBGrid1, modelo, new ModeloPaginado(s.info(), colunas, 200, this));
        connect(modelo, &ModeloPaginado::TotaisLidos, this, [this](const QVariantList &t) {
            // Kept as a number as well as shown, because the report prints it.
            m_quantidade = t.value(0).toLongLong();
            quant->setText(QString::number(m_quantidade) + u" ITENS ENCONTRADOS "_s);
        });
        connect(modelo, &ModeloPaginado::Falhou, this, [](const QString &m) { MensagemOK(m); });
        modelo->Carregar(reposicao::CodigosDeBarra(nomes, empresa, RadioButton1->isChecked()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Loads all the rows of the current query and then copies three fields of each into the report.
// The company, address and count are those left by the last Consultar; without one there is
// nothing to print.
void TFrmRelProd::Imprimir()
{
    if (!modelo)
        return;
    modelo->LerTudo([this] {
        consulta::RelatorioDeCodigos r;
        r.empresa = lbemp->text();
        r.linhaDaEmpresa = m_endereco;
        r.itens = m_quantidade;
        r.data = m_contexto.Relogio().now().date();
        for (int l = 0; l < modelo->rowCount(); ++l)
            r.linhas << QStringList{modelo->valor(l, u"CDITEM"_s).toString(), modelo->valor(l, u"DEITEM"_s).toString(),
                                    modelo->valor(l, u"BARCODEIT"_s).toString()};
        // The try stands inside the callback because a catch around LerTudo would miss an error if
        // the callback ran after Imprimir had returned.
        try {
            m_contexto.Dialogos().Visualizar(consulta::RelatorioDeCodigosDeBarra(r)->build(), u"Relatório..."_s);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
}

} // namespace vx::stock
