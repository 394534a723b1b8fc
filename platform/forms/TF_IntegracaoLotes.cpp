/*
 * Shows the products with stock, the price changes and the customers that match a filter, one grid
 * per tab, and sends a whole tab to the backend as JSON. The first show fills the filters and runs
 * the queries; the Consultar button runs them again. preencher stores the rows in Aba::linhas and
 * draws them in the model, and the two must stay in step, since deleting works by row number and
 * enviar builds its body from linhas, not from the grid.
 */
#include "platform/forms/TF_IntegracaoLotes.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::platform {

namespace {

// Keys of the row maps, in column order. Each field list goes with the titles and widths at the
// same positions, so a new column has to be added to all three.
const QStringList CamposDosProdutos{u"cditem"_s, u"deitem"_s, u"undven"_s, u"preco"_s, u"saldo"_s};
const QStringList TitulosDosProdutos{u"Código"_s, u"Descrição"_s, u"UN"_s, u"preco"_s, u"Saldo"_s};
const QStringList CamposDosClientes{u"cdcli"_s, u"decli"_s, u"fantcli"_s, u"cnpj_cpfcli"_s, u"dataalteracao"_s};
const QStringList TitulosDosClientes{u"Código"_s, u"Nome"_s, u"Fantasia"_s, u"Documento"_s, u"Ultima alteracao"_s};
const QList<int> LargurasDosProdutos{80, 500, 60, 90, 90};
const QList<int> LargurasDosClientes{70, 340, 220, 140, 130};

// Returns a null date for an empty box, which reads as "//" because text() leaves out the mask's
// blanks but keeps its separators. Anything else must be a real date: 31 February throws.
QDate lerData(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty() || t == u"//"_s)
        return {};
    const QDate d = QDate::fromString(e->text(), u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Error(u"'%1' não é uma data válida."_s.arg(e->text()));
    return d;
}

} // namespace

TF_IntegracaoLotes::TF_IntegracaoLotes(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_IntegracaoLotes"_s);
    setWindowTitle(u"Integracao com https://zevo.com.br"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(937, 645);
    // Closing destroys the dialog, so a pointer kept to it is no longer valid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *raiz = new QVBoxLayout(this);
    pnlCabecalho = new QWidget;
    pnlCabecalho->setObjectName(u"pnlCabecalho"_s);
    auto *cabecalho = new QHBoxLayout(pnlCabecalho);
    auto rotulado = [cabecalho](const QString &rotulo, QWidget *w, QWidget *extra = nullptr) {
        auto *col = new QVBoxLayout;
        col->addWidget(new QLabel(rotulo));
        auto *linha = new QHBoxLayout;
        linha->addWidget(w);
        if (extra)
            linha->addWidget(extra);
        col->addLayout(linha);
        cabecalho->addLayout(col);
    };
    cbEmpresa = new QComboBox;
    cbEmpresa->setObjectName(u"cbEmpresa"_s);
    cbEmpresa->setMinimumWidth(220);
    edCodigo = new QLineEdit;
    edCodigo->setObjectName(u"edCodigo"_s);
    BitBtn1 = new QPushButton(u"F2"_s);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    edDataIni = new QLineEdit;
    edDataIni->setObjectName(u"edDataIni"_s);
    edDataIni->setInputMask(u"99/99/9999;_"_s);
    edDataFim = new QLineEdit;
    edDataFim->setObjectName(u"edDataFim"_s);
    edDataFim->setInputMask(u"99/99/9999;_"_s);
    btnConsultar = new QPushButton(u"Consultar"_s);
    btnConsultar->setObjectName(u"btnConsultar"_s);
    rotulado(u"Empresa"_s, cbEmpresa);
    rotulado(u"Codigo"_s, edCodigo, BitBtn1);
    rotulado(u"Data inicial"_s, edDataIni);
    rotulado(u"Data final"_s, edDataFim);
    cabecalho->addWidget(btnConsultar, 0, Qt::AlignBottom);
    raiz->addWidget(pnlCabecalho);

    pgc = new QTabWidget;
    raiz->addWidget(pgc, 1);
    estoque.caption = u"Estoque atualizado"_s;
    estoque.titulo = u"Produtos com estoque"_s;
    precos.caption = u"Precos alterados"_s;
    precos.titulo = u"Produtos com preco alterado"_s;
    clientes.caption = u"Clientes inseridos/alterados"_s;
    clientes.titulo = u"Clientes"_s;
    // Same order as the tabs in the loop below; the names become the suffixes of the object names,
    // as in dbgEstoque or btnEnviarPrecos.
    const char *nomes[] = {"Estoque", "Precos", "Clientes"};
    int n = 0;
    for (Aba *aba : {&estoque, &precos, &clientes}) {
        auto *pagina = new QWidget;
        auto *v = new QVBoxLayout(pagina);
        aba->dbg = new QTableView;
        aba->dbg->setObjectName(u"dbg"_s + QLatin1String(nomes[n]));
        aba->modelo = new QStandardItemModel(this);
        aba->dbg->setModel(aba->modelo);
        aba->dbg->setSelectionBehavior(QAbstractItemView::SelectRows);
        aba->dbg->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The selected row stands out in navy with white text over the stripes.
        CoresDaSelecao(aba->dbg, QColor(0, 0, 128), Qt::white);
        v->addWidget(aba->dbg, 1);
        aba->pnlRodape = new QWidget;
        aba->pnlRodape->setObjectName(u"pnlRodape"_s + QLatin1String(nomes[n]));
        auto *rodape = new QHBoxLayout(aba->pnlRodape);
        aba->btExcluir = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QString());
        aba->btExcluir->setObjectName(u"btExcluir"_s + QLatin1String(nomes[n]));
        aba->btExcluir->setEnabled(false);
        aba->btnEnviar = new QPushButton(u"Enviar"_s);
        aba->btnEnviar->setObjectName(u"btnEnviar"_s + QLatin1String(nomes[n]));
        rodape->addWidget(aba->btExcluir);
        rodape->addStretch();
        rodape->addWidget(aba->btnEnviar);
        v->addWidget(aba->pnlRodape);
        pgc->addTab(pagina, aba->caption);
        // aba points to a member of this dialog, so the captured pointer stays valid for as long
        // as the dialog exists.
        connect(aba->btExcluir, &QPushButton::clicked, this, [this, aba] { btExcluirClick(*aba); });
        aba->dbg->installEventFilter(this);
        ++n;
    }
    // Comes after the loop because it paints the footers created there.
    AplicarTema();
    connect(estoque.btnEnviar, &QPushButton::clicked, this, &TF_IntegracaoLotes::btnEnviarEstoqueClick);
    connect(precos.btnEnviar, &QPushButton::clicked, this, &TF_IntegracaoLotes::btnEnviarPrecosClick);
    connect(clientes.btnEnviar, &QPushButton::clicked, this, &TF_IntegracaoLotes::btnEnviarClientesClick);
    connect(btnConsultar, &QPushButton::clicked, this, &TF_IntegracaoLotes::btnConsultarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_IntegracaoLotes::BitBtn1Click);

    // The default prompt. Cancelling gives nullopt, while OK on an empty box gives an empty
    // string, so the two can be told apart.
    m_pedirSenha = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString s = QInputDialog::getText(this, u"Senha"_s,
                                                u"Informe sua senha para acessar o backend da Plataforma Digital:"_s,
                                                QLineEdit::Password, {}, &ok);
        if (!ok)
            return std::nullopt;
        return s;
    };
}

TF_IntegracaoLotes::~TF_IntegracaoLotes() = default;

// The program's grid titles, the theme's background behind the screen and
// its secondary colour on the header and the footers.
void TF_IntegracaoLotes::AplicarTema()
{
    AplicaEstiloNasGrades(this);
    const TStyles &estilo = m_contexto.EstiloAtual();
    ui::controles::pintarFundo(this, estilo.BackgroundColor);
    for (QWidget *faixa : {pnlCabecalho, estoque.pnlRodape, precos.pnlRodape, clientes.pnlRodape})
        ui::controles::pintarFundo(faixa, estilo.SecondaryColor);
}

// Takes effect even after the first send, since the callback given to the backend reads
// m_pedirSenha at the moment it is called.
void TF_IntegracaoLotes::setPedirSenha(AcessoAoBackend::PedirSenha pedir)
{
    m_pedirSenha = std::move(pedir);
}

void TF_IntegracaoLotes::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || m_mostrado)
        return;
    // Set before loading, so showing the dialog again neither resets the filters nor repeats the
    // queries, even if the first query failed.
    m_mostrado = true;
    CarregarFiltros();
    try {
        ConsultarLotes();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    pgc->setCurrentIndex(0);
}

void TF_IntegracaoLotes::CarregarFiltros()
{
    cbEmpresa->clear();
    // Index 0 is the blank entry that means no company was chosen; filtro and armazem both test
    // for an index above 0.
    cbEmpresa->addItem(QString());
    QSqlQuery q = m_contexto.DM().Conexao().exec(u"SELECT CDEMP, APELIDO FROM T_EMP ORDER BY CDEMP"_s);
    // Company 7 is listed as "007 - " and its name, with the plain number 7 as item data. armazem
    // cuts the code out of this text, so the separator must not change here alone.
    while (q.next())
        cbEmpresa->addItem(u"%1 - %2"_s.arg(q.value(0).toInt(), 3, 10, QLatin1Char('0')).arg(q.value(1).toString()),
                           q.value(0).toInt());
    cbEmpresa->setCurrentIndex(0);
    edCodigo->clear();
    const QString hoje = m_contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    edDataIni->setText(hoje);
    edDataFim->setText(hoje);
}

// Turns the boxes into a query filter. A blank code or company leaves the struct's default, a
// blank date gives a null one. A code that is not a whole number or an invalid date throws, so no
// query starts with a half-read filter.
FiltroDosLotes TF_IntegracaoLotes::filtro() const
{
    FiltroDosLotes f;
    if (cbEmpresa->currentIndex() > 0)
        f.empresa = cbEmpresa->currentData().toInt();
    if (!edCodigo->text().trimmed().isEmpty()) {
        bool ok = false;
        const int c = edCodigo->text().trimmed().toInt(&ok);
        if (!ok)
            throw Error(u"'%1' não é um código válido."_s.arg(edCodigo->text().trimmed()));
        f.item = c;
    }
    f.inicio = lerData(edDataIni);
    f.fim = lerData(edDataFim);
    return f;
}

// Rebuilds one tab from query rows. The layout is chosen by comparing campos with
// CamposDosClientes, so any other list gets the product titles and widths.
void TF_IntegracaoLotes::preencher(Aba &aba, const LotesDeIntegracao::Linhas &linhas, const QStringList &campos)
{
    aba.linhas = linhas;
    aba.modelo->clear();
    aba.modelo->setHorizontalHeaderLabels(campos == CamposDosClientes ? TitulosDosClientes : TitulosDosProdutos);
    for (const QVariantMap &m : linhas) {
        QList<QStandardItem *> itens;
        // The counter is never reset and runs on across the tabs: odd values are plain, even ones
        // coloured. If the first tab gets 3 rows on opening, the next one starts at 4 and so with
        // a coloured row.
        const bool claro = (++m_zebrado % 10) % 2 == 1;
        for (const QString &c : campos) {
            const QVariant v = m.value(c);
            QString t = v.toString();
            // Only the shown text is formatted, 1234.5 as 1.234,50; linhas keeps the original
            // value for sending.
            if (c == u"preco"_s || c == u"saldo"_s)
                t = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
            auto *item = new QStandardItem(t);
            if (!claro)
                item->setBackground(&aba == &estoque  ? QColor(126, 222, 167)
                                    : &aba == &precos ? QColor(125, 201, 223)
                                                      : QColor(225, 176, 123));
            itens << item;
        }
        aba.modelo->appendRow(itens);
    }
    const QList<int> &larguras = campos == CamposDosClientes ? LargurasDosClientes : LargurasDosProdutos;
    for (int i = 0; i < larguras.size(); ++i)
        aba.dbg->setColumnWidth(i, larguras.at(i));
    aba.btExcluir->setEnabled(!linhas.isEmpty());
}

void TF_IntegracaoLotes::ConsultarLotes()
{
    // Read first, so a bad filter throws before any grid is touched. A query that fails later
    // leaves the tabs before it already refilled. Rows removed by hand come back if they still
    // match.
    FiltroDosLotes f = filtro();
    Session &s = m_contexto.DM().Conexao();
    preencher(estoque, LotesDeIntegracao::ConsultarEstoque(s, f), CamposDosProdutos);
    preencher(precos, LotesDeIntegracao::ConsultarPrecos(s, f), CamposDosProdutos);
    preencher(clientes, LotesDeIntegracao::ConsultarClientes(s, f), CamposDosClientes);
}

void TF_IntegracaoLotes::btnConsultarClick()
{
    try {
        ConsultarLotes();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void TF_IntegracaoLotes::BitBtn1Click()
{
    shell::PedidoDeConsulta p;
    p.tabela = u"t_itens"_s;
    p.campos = {u"deitem"_s, u"undven"_s};
    p.titulos = {u"Descricao"_s, u"UND"_s};
    p.campoRetorno = u"cditem"_s;
    try {
        const QString codigo = m_contexto.Dialogos().Consultar(p).valor.trimmed();
        // An empty result leaves the code box as it was.
        if (codigo.isEmpty())
            return;
        edCodigo->setText(codigo);
        edCodigo->setFocus();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void TF_IntegracaoLotes::keyPressEvent(QKeyEvent *evento)
{
    // F2 opens the lookup only from the code box; elsewhere the key takes the normal path.
    if (evento->key() == Qt::Key_F2 && edCodigo->hasFocus()) {
        BitBtn1Click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Ctrl+Delete on a grid removes its current row from the list, once the
// user confirmed.
bool TF_IntegracaoLotes::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Delete && tecla->modifiers() == Qt::ControlModifier) {
            for (Aba *aba : {&estoque, &precos, &clientes}) {
                if (alvo != aba->dbg)
                    continue;
                // Only answer 1 counts as yes. The question belongs to the keyboard path; the
                // delete button calls btExcluirClick directly.
                if (!aba->linhas.isEmpty() && MensagemSimNao(u"Excluir o registro?"_s) == 1)
                    btExcluirClick(*aba);
                // Handled even when the list is empty or the user declines, so the grid never gets
                // this key.
                return true;
            }
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

void TF_IntegracaoLotes::btExcluirClick(Aba &aba)
{
    // With no current cell the first row is taken. The row then leaves linhas and the model
    // together; if only one of them changed, the next deletion would hit different rows in each.
    const int linha = aba.dbg->currentIndex().isValid() ? aba.dbg->currentIndex().row() : 0;
    if (aba.linhas.isEmpty() || linha >= aba.linhas.size())
        return;
    aba.linhas.removeAt(linha);
    aba.modelo->removeRow(linha);
    aba.btExcluir->setEnabled(!aba.linhas.isEmpty());
}

QString TF_IntegracaoLotes::armazem() const
{
    // "007 - Loja" gives "007"; only the part before the first separator is kept, so another one
    // inside the name does not matter. The blank entry gives an empty string.
    return cbEmpresa->currentIndex() > 0 ? cbEmpresa->currentText().section(u" - "_s, 0, 0) : QString();
}

// tipo is 0 for stock, 1 for prices and 2 for customers, and picks the question, the JSON builder
// and the endpoint. All rows still in the tab are sent, whatever is selected, and they stay listed
// afterwards, so a second click sends them again.
void TF_IntegracaoLotes::enviar(Aba &aba, int tipo)
{
    try {
        if (aba.linhas.isEmpty())
            throw Error(u"Nao ha registros para envio na aba \"%1\"."_s.arg(aba.caption));
        if (MensagemSimNao(tipo == 2 ? u"Enviar todos os clientes exibidos nesta aba?"_s
                                     : u"Enviar todos os produtos exibidos nesta aba?"_s) != 1)
            return;
        // Made on the first confirmed send and reused for later ones; the user's e-mail is taken
        // at that moment.
        if (!m_backend)
            m_backend.emplace(VendrixHome::file(VendrixHome::programName() + u".ini"_s),
                              m_contexto.UsuarioAtual().EMAIL(), [this] { return m_pedirSenha(); });
        // Read on each send, so a company picked since the last one applies.
        const ConfiguracaoDoBackend c = m_backend->LerConfiguracao(armazem());
        const QByteArray corpo = tipo == 2 ? LotesDeIntegracao::MontarJsonClientes(aba.linhas, c.origemExterna)
                                           : LotesDeIntegracao::MontarJsonProdutos(aba.linhas, tipo == 0,
                                                                                    m_contexto.Relogio().now());
        const HttpResponse r = m_backend->EnviarLote(
            c, tipo == 2 ? u"admin/clientes/batch-upsert"_s : u"t_itens/sync-batch"_s, corpo);
        MensagemOK(LotesDeIntegracao::MostrarResultadoEnvio(aba.titulo, r));
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

} // namespace vx::platform
