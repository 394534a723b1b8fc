/*
 * Lets the user filter the supplier list by city, expense group, name range, order and inactive
 * flag, then sends the result to the print preview or to a data export. The controls are the only
 * store of the choices: Filtro() reads them into one FiltroDeFornecedores on every request, and
 * both outputs query with it, so preview and export follow the same criteria. The city list is
 * read again at each drop-down and after a rename. Errors raised by the queries are caught in the
 * slots and shown, which leaves the dialog open. Two standalone functions preview the salesperson
 * and product group lists without any filter.
 */
#include "registers/forms/TF_ConsRelFor.h"

#include "core/dm/TDM.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// Marks "no city filter". It is compared as text in Filtro() and CorrigirCidadeClick(), so the
// item shown in the combo and this constant must stay identical.
const QString Todos = u"< Todos >"_s;

// Shared body of the two list previews. The caller passes the function that builds the report;
// connection, clock, error message and null return are handled here once. Building and previewing
// sit in the same try, so an Error from either one ends in the message and nullptr.
QWidget *visualizar(shell::IContextoDoMenu &contexto,
                    std::unique_ptr<report::Report> (*montar)(Session &, const QDateTime &))
{
    try {
        const report::Document doc = montar(contexto.DM().Conexao(), contexto.Relogio().now())->build();
        return contexto.Dialogos().Visualizar(doc, u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return nullptr;
    }
}

} // namespace

QWidget *VisualizarListaDeVendedores(shell::IContextoDoMenu &contexto)
{
    return visualizar(contexto, &ListaDeVendedores);
}

QWidget *VisualizarListaDeGruposDeProdutos(shell::IContextoDoMenu &contexto)
{
    return visualizar(contexto, &ListaDeGruposDeProdutos);
}

TF_ConsRelFor::TF_ConsRelFor(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_ConsRelFor"_s);
    setWindowTitle(u"Relatório de Fornecedores"_s);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    // The list shows the cities whenever it drops down.
    auto *cidades = new ui::ListaAoAbrir(this);
    // The query runs just before the list opens, so a city added elsewhere in the meantime shows
    // up without reopening the dialog.
    cidades->antes = [this] { Cidades(); };
    cbCidade = cidades;
    cbCidade->setObjectName(u"cbCidade"_s);
    // Until the first drop-down this is the sole item, so a report requested at once covers every
    // city.
    cbCidade->addItem(Todos);
    btCorrigir = new QPushButton(u"..."_s, this);
    btCorrigir->setObjectName(u"btCorrigir"_s);
    btCorrigir->setToolTip(u"Corrigir Informações da Cidade"_s);
    btCorrigir->setAutoDefault(false);
    auto *cidade = new QHBoxLayout;
    cidade->addWidget(cbCidade, 1);
    cidade->addWidget(btCorrigir);
    campos->addRow(u"Cidade"_s, cidade);
    cbGrupo = new QComboBox(this);
    cbGrupo->setObjectName(u"cbGrupo"_s);
    campos->addRow(u"Grupo de Despesa"_s, cbGrupo);
    auto *ordem = new QGroupBox(u"Ordenar por"_s, this);
    auto *o = new QHBoxLayout(ordem);
    rbCodigo = new QRadioButton(u"Código"_s, ordem);
    rbNome = new QRadioButton(u"Nome"_s, ordem);
    rbCidade = new QRadioButton(u"Cidade"_s, ordem);
    for (QRadioButton *r : {rbCodigo, rbNome, rbCidade})
        o->addWidget(r);
    rbCodigo->setObjectName(u"rbCodigo"_s);
    rbNome->setObjectName(u"rbNome"_s);
    rbCidade->setObjectName(u"rbCidade"_s);
    // Name order is the starting choice and also the fallback in Filtro(); change the two
    // together.
    rbNome->setChecked(true);
    raiz->addWidget(ordem);
    auto *nome = new QGroupBox(u"Nome"_s, this);
    auto *n = new QFormLayout(nome);
    edInicial = new QLineEdit(nome);
    edInicial->setObjectName(u"edInicial"_s);
    edFinal = new QLineEdit(nome);
    edFinal->setObjectName(u"edFinal"_s);
    EmMaiusculas(edInicial);
    EmMaiusculas(edFinal);
    n->addRow(u"Inicial"_s, edInicial);
    n->addRow(u"Final"_s, edFinal);
    raiz->addWidget(nome);
    chkInativos = new QCheckBox(u"Mostrar Inativos"_s, this);
    chkInativos->setObjectName(u"chkInativos"_s);
    raiz->addWidget(chkInativos);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btVisualizar = BotaoDaBarra(this, botoes, "btVisualizar", u"Visualizar"_s);
    btExcel = BotaoDaBarra(this, botoes, "btExcel", u"Excel"_s);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", u"Fechar"_s);
    for (QWidget *w : std::initializer_list<QWidget *>{cbCidade, cbGrupo, rbCodigo, rbNome, rbCidade, edInicial,
                                                       edFinal, chkInativos})
        teclas->Avancar(w);
    connect(btCorrigir, &QPushButton::clicked, this, &TF_ConsRelFor::CorrigirCidadeClick);
    connect(btVisualizar, &QPushButton::clicked, this, &TF_ConsRelFor::VisualizarClick);
    connect(btExcel, &QPushButton::clicked, this, &TF_ConsRelFor::ExcelClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);

    // Kept in a replaceable function so that the rename can run without a modal box. Cancel gives
    // nullopt, which is different from a text confirmed with OK, even an unchanged one.
    PerguntarNovaCidade = [this](const QString &atual) -> std::optional<QString> {
        bool ok = false;
        const QString nova =
            QInputDialog::getText(this, u"Cidade Atual: "_s + atual, u"Nova Cidade"_s, QLineEdit::Normal, atual, &ok);
        return ok ? std::optional<QString>(nova) : std::nullopt;
    };

    // The group's code travels in the item's data: a four-digit code is
    // chosen whole, not cut to its first three digits.
    cbGrupo->addItem(QString(), 0);
    // A failure here only costs the group choices: the blank item with code 0 is already in place,
    // so the dialog still opens and the other filters work.
    try {
        for (const GrupoDeDespesa &g : RelatorioDeFornecedores(m_contexto.DM().Conexao()).GruposDeDespesa())
            cbGrupo->addItem(g.Texto(), g.codred);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    cbGrupo->setCurrentIndex(0);
}

TF_ConsRelFor::~TF_ConsRelFor()
{
    DesligarDoFormulario(this);
}

void TF_ConsRelFor::Cidades()
{
    const QString atual = cbCidade->currentText();
    cbCidade->clear();
    cbCidade->addItem(Todos);
    try {
        cbCidade->addItems(RelatorioDeFornecedores(m_contexto.DM().Conexao()).Cidades());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    cbCidade->setCurrentIndex(0);
    Q_UNUSED(atual);
}

// Translates the controls into the query's filter without touching the database. "No choice"
// becomes an empty city or group 0.
FiltroDeFornecedores TF_ConsRelFor::Filtro() const
{
    FiltroDeFornecedores f;
    f.cidade = cbCidade->currentText() == Todos ? QString() : cbCidade->currentText();
    // The blank item carries 0 as its data, so leaving the group alone yields 0. The visible text
    // is never parsed.
    f.grupo = cbGrupo->currentData().toInt();
    f.inicial = edInicial->text().trimmed();
    f.final = edFinal->text().trimmed();
    f.inativos = chkInativos->isChecked();
    f.ordem = rbCodigo->isChecked()   ? FiltroDeFornecedores::Ordem::Codigo
              : rbCidade->isChecked() ? FiltroDeFornecedores::Ordem::Cidade
                                      : FiltroDeFornecedores::Ordem::Nome;
    return f;
}

// Reads the rows, builds the report from them and previews it inside one try, so a failed query
// opens no preview.
void TF_ConsRelFor::VisualizarClick()
{
    try {
        const QList<QVariantList> linhas = RelatorioDeFornecedores(m_contexto.DM().Conexao()).Fornecedores(Filtro());
        m_contexto.Dialogos().Visualizar(ListaDeFornecedores(linhas, m_contexto.Relogio().now())->build(),
                                         u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Runs the same query as the preview but copies the rows into a table model, because the export
// works on a model and a list of column numbers.
void TF_ConsRelFor::ExcelClick()
{
    try {
        const QList<QVariantList> linhas = RelatorioDeFornecedores(m_contexto.DM().Conexao()).Fornecedores(Filtro());
        const QStringList campos = CamposDosFornecedores();
        QStandardItemModel modelo(int(linhas.size()), int(campos.size()));
        modelo.setHorizontalHeaderLabels(campos);
        // Lists every column in its natural order: with 3 fields it holds 0, 1, 2.
        QList<int> colunas;
        for (int c = 0; c < campos.size(); ++c)
            colunas << c;
        // value(c) returns an invalid QVariant when a row is shorter than the field list, where
        // at(c) would assert, so such a cell stays blank.
        for (int r = 0; r < linhas.size(); ++r)
            for (int c = 0; c < campos.size(); ++c)
                modelo.setData(modelo.index(r, c), linhas.at(r).value(c));
        // The model lives on the stack and is gone when this method returns, so the export must
        // not keep a reference to it.
        m_contexto.Dialogos().ExportarDados(modelo, colunas);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ConsRelFor::CorrigirCidadeClick()
{
    const QString atual = cbCidade->currentText();
    if (atual == Todos || atual.trimmed().isEmpty())
        return;
    const std::optional<QString> nova = PerguntarNovaCidade(atual);
    if (!nova)
        return;
    try {
        RelatorioDeFornecedores(m_contexto.DM().Conexao()).CorrigirCidade(atual, *nova);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Cidades();
}

} // namespace vx::registers
