/*
 * Helper functions that build and serve stock screens: they create named grids, fields and
 * buttons, run lookups, open reports and other screens, and convert numbers and company codes to
 * and from text. Widgets are created with the caller's widget as parent, which then owns them. The
 * functions keep no state of their own and take what they need from the menu context passed in.
 * Report and lookup helpers catch Error and show it, so their callers go on as after a cancelled
 * action.
 */
#include "stock/forms/CamposDoEstoque.h"
#include "core/report/RelatorioNaHome.h"
#include "core/ui/ArquivoGravado.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"

#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/WidgetDialogService.h"
#include "core/db/Session.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "stock/purchasing/ImpressosDasEntradas.h"
#include "stock/purchasing/RecebimentoDeNota.h"
#include "stock/inventory/ImpressosDaConsulta.h"
#include "stock/inventory/RelatoriosDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"
#include "stock/products/ListasDoEstoque.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QSqlQuery>
#include <QTableWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::stock {

AmbienteDoRecebimento AmbienteDaSessao(shell::IContextoDoMenu &contexto)
{
    AmbienteDoRecebimento a;
    a.usuario = contexto.UsuarioAtual().CDUSU();
    // Both company fields start as the logged one; a caller that works on another register company
    // changes its copy afterwards.
    a.empresaLogada = a.empresaCadastro = contexto.EmpresaAtual().CDEMP();
    a.ibgematriz = contexto.Sessao().ibgematriz;
    a.ibgeemplog = contexto.Sessao().ibgeemplog;
    a.hostname = NomeDoComputador();
    a.ip = IpLocal();
    // A borrowed pointer: the returned struct must not be used once the context's clock is gone.
    a.relogio = &contexto.Relogio();
    return a;
}

QTableWidget *GradeDoEstoque(QWidget *dono, const char *nome, const QStringList &titulos, int esticada)
{
    auto *g = new QTableWidget(0, int(titulos.size()), dono);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // A column given here must be below titulos.size(); its header section exists already because
    // the constructor received the column count.
    if (esticada < 0)
        g->horizontalHeader()->setStretchLastSection(true);
    else
        g->horizontalHeader()->setSectionResizeMode(esticada, QHeaderView::Stretch);
    return g;
}

QTableWidget *GradeDeLeitura(QWidget *dono, const char *nome, const QStringList &titulos)
{
    // The selection mode is left at Qt's default, so unlike GradeDoEstoque this grid lets several
    // rows be selected with Ctrl or Shift.
    auto *g = new QTableWidget(0, int(titulos.size()), dono);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

QLineEdit *CampoDoFiltro(QWidget *dono, QBoxLayout *barra, const char *nome, const QString &rotulo, bool data,
                         QObject *filtro)
{
    barra->addWidget(new QLabel(rotulo, dono));
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    // With this mask an empty field reads as "//" and not as an empty string, so a test with
    // isEmpty() does not tell that no date was typed.
    if (data)
        e->setInputMask(u"99/99/9999"_s);
    e->installEventFilter(filtro);
    barra->addWidget(e);
    return e;
}

QTableView *GradeDeConsulta(QWidget *dono, const char *nome)
{
    auto *g = Nomeado<QTableView>(dono, nome);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->setDefaultSectionSize(20);
    return g;
}

namespace {

// The shared path of both PDF helpers: build the report, let gravar write it, open the file whose
// path gravar returns. All three steps sit inside the try, so an Error in writing also ends in a
// message and nothing is opened. gravar is a plain function pointer, hence a lambda passed here
// cannot capture.
void abrirRelatorio(const consulta::RelatorioEmColunas &dados, QString (*gravar)(report::Report &))
{
    try {
        std::unique_ptr<report::Report> r = consulta::Relatorio(dados);
        AbrirArquivoGravado(gravar(*r));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace

void AbrirRelatorioEmPdf(const consulta::RelatorioEmColunas &dados)
{
    abrirRelatorio(dados, ExportarRelatorioDoEstoque);
}

void AbrirRelatorioPdfDaHome(const consulta::RelatorioEmColunas &dados)
{
    abrirRelatorio(dados, [](report::Report &r) { return report::GravarRelatorioNaHome(r.build()); });
}

void PeriodoDeHoje(const shell::IContextoDoMenu &contexto, QLineEdit *inicio, QLineEdit *fim)
{
    // The format has to match the 99/99/9999 mask, leading zeros included: 5 March gives "05/03/"
    // and the year.
    const QString hoje = contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    inicio->setText(hoje);
    fim->setText(hoje);
}

bool SaiuDoCampo(const QEvent *evento)
{
    if (evento->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(evento)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

void FundoDoTema(QWidget *tela, const shell::IContextoDoMenu &contexto)
{
    ui::controles::pintarFundo(tela, contexto.EstiloAtual().BackgroundColor);
}

void FundoSecundarioDoTema(QWidget *painel, const shell::IContextoDoMenu &contexto)
{
    ui::controles::pintarFundo(painel, contexto.EstiloAtual().SecondaryColor);
}

void DesligarCamposAoDestruir(QWidget *tela)
{
    // Only connections whose receiver or context object is the screen itself are cut; a field's
    // links to other objects stay. The search goes through nested panels too.
    for (QLineEdit *e : tela->findChildren<QLineEdit *>())
        QObject::disconnect(e, nullptr, tela, nullptr);
}

void MaiusculasAoDigitar(QLineEdit *campo)
{
    // textEdited comes from the user's edits and not from setText, so the handler does not call
    // itself. setText sends the cursor to the end, so its position is saved first: typing "x" in
    // the middle of "ABCD" leaves the cursor right after the new "X".
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString &t) {
        const int c = campo->cursorPosition();
        campo->setText(t.toUpper());
        campo->setCursorPosition(c);
    });
}

QPushButton *BotaoNaBarra(QWidget *dono, QBoxLayout *barra, const char *nome, const QString &texto)
{
    auto *p = new QPushButton(texto, dono);
    p->setObjectName(QString::fromLatin1(nome));
    // Inside a QDialog push buttons are auto-default unless told otherwise, and Enter in a field
    // would then press one of them.
    p->setAutoDefault(false);
    barra->addWidget(p);
    return p;
}

void CodigosDasEmpresas(Session &s, QComboBox *lista)
{
    // Clearing first lets the list be filled again without doubling its entries.
    lista->clear();
    for (qint64 cdemp : ListasDoEstoque(s).CodigosDasEmpresas())
        lista->addItem(QString::number(cdemp));
}

JanelaDeProcessamento::JanelaDeProcessamento(QWidget *dono)
{
    // A range of 0 to 0 gives a busy bar without a percentage.
    auto *p = new QProgressDialog(QStringLiteral("Processando..."), QString(), 0, 0, dono);
    p->setWindowModality(Qt::WindowModal);
    // Without this QProgressDialog waits some seconds before it appears by itself.
    p->setMinimumDuration(0);
    p->setCancelButton(nullptr);
    p->show();
    // Lets the window paint before the caller's work holds up the event loop. User input is left
    // out, so a click cannot start another action in the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_janela = p;
}

JanelaDeProcessamento::~JanelaDeProcessamento()
{
    delete m_janela;
}

bool EscolherNaConsulta(shell::IContextoDoMenu &contexto, const shell::PedidoDeConsulta &pedido, QLineEdit *campo)
{
    QString valor;
    try {
        valor = contexto.Dialogos().Consultar(pedido).valor;
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // The focus returns to the field after a choice, a cancel or an error alike. An error leaves
    // valor empty, so it ends as a cancel does and the field keeps its old text.
    campo->setFocus();
    if (valor.isEmpty())
        return false;
    campo->setText(valor);
    return true;
}

shell::PedidoDeConsulta ConsultaPorDescricao(const QString &tabela, const QString &descricao, const QString &codigo)
{
    shell::PedidoDeConsulta p;
    // Fields and titles pair up by position, so both lists must keep the same length and order.
    p.campos = {descricao, codigo};
    p.titulos = {u"Descrição"_s, u"Código"_s};
    p.tabela = tabela;
    p.campoRetorno = codigo;
    return p;
}

shell::PedidoDeConsulta ConsultaDeFornecedores()
{
    shell::PedidoDeConsulta p;
    p.tabela = QStringLiteral("t_for");
    p.campos = {QStringLiteral("defor"), QStringLiteral("Fant"), QStringLiteral("cnpj_cpffor"), QStringLiteral("cidFor"),
                QStringLiteral("EstFor"), QStringLiteral("cdfor")};
    p.titulos = {QStringLiteral("Nome"), QStringLiteral("Fantasia"), QStringLiteral("CNPJ"), QStringLiteral("Cidade"),
                 QStringLiteral("UF"), QStringLiteral("Código")};
    p.campoRetorno = QStringLiteral("cdfor");
    return p;
}

void AbrirTelaModal(shell::IContextoDoMenu &contexto, QWidget *dono, const QString &classe, const QString &titulo,
                    const QVariantMap &propriedades)
{
    // The unique_ptr frees a dialog when this function returns; a plain window is released from it
    // further down and frees itself.
    std::unique_ptr<QWidget> tela(contexto.Telas().criar(classe, contexto, dono));
    if (!tela) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(titulo));
        return;
    }
    // The properties are set before the screen is shown, so it can read them when it opens. A name
    // the class does not declare becomes a dynamic property.
    for (auto p = propriedades.cbegin(); p != propriedades.cend(); ++p)
        tela->setProperty(p.key().toUtf8().constData(), p.value());
    if (auto *d = qobject_cast<QDialog *>(tela.get())) {
        d->exec();
        return;
    }
    // A screen that is a plain window: modal until it closes.
    QWidget *w = tela.release();
    // Closing must destroy the window, because the loop below ends on destroyed and not on the
    // closing itself. Without this attribute the wait would not end and the window would not be
    // freed.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The screen was created with dono as parent and would otherwise appear embedded in it.
    w->setWindowFlag(Qt::Window);
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop espera;
    QObject::connect(w, &QObject::destroyed, &espera, &QEventLoop::quit);
    w->show();
    espera.exec();
}

void AbrirVendasMensais(shell::IContextoDoMenu &contexto, QWidget *dono, qint64 cditem, qint64 empitem,
                        const QString &deitem)
{
    AbrirTelaModal(contexto, dono, QStringLiteral("TF_VendasMensais"), QStringLiteral("Vendas Mensais"),
                   {{QStringLiteral("cod"), cditem}, {QStringLiteral("empitem"), empitem},
                    {QStringLiteral("deitem"), deitem}});
}

void VisualizarRelatorio(shell::IContextoDoMenu &contexto, const consulta::RelatorioEmColunas &dados)
{
    try {
        // The temporary report lives until the end of this statement, that is, until Visualizar
        // has returned.
        contexto.Dialogos().Visualizar(consulta::Relatorio(dados)->build(), u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

std::optional<Currency> NumeroDigitado(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return Currency();
    // A "." typed becomes ",", but a number pasted as "2.5" keeps its point:
    // a single point with no comma is a thousands point only where it groups
    // three digits after one to three ("1.250"), the decimal point otherwise.
    if (!t.contains(u',') && t.count(u'.') == 1) {
        const qsizetype ponto = t.indexOf(u'.');
        QString inteiro = t.left(ponto);
        if (inteiro.startsWith(u'-') || inteiro.startsWith(u'+'))
            inteiro.remove(0, 1);
        // "1.250" groups three digits after "1" and is 1250; "2.5" has one digit after the point
        // and "0.125" starts with a zero, so both keep the decimal point. The sign was dropped
        // above, so "-1.250" is judged like "1.250".
        const bool milhar = t.size() - ponto - 1 == 3 && inteiro.size() >= 1 && inteiro.size() <= 3 &&
                            !inteiro.startsWith(u'0');
        if (!milhar)
            return Currency::parseInvariant(t);
    }
    // What arrives here has its points for thousands and its comma for decimals: "1.250,5" becomes
    // "1250.5" and "1.250.000" becomes "1250000".
    t.remove(u'.');
    t.replace(u',', u'.');
    return Currency::parseInvariant(t);
}

QString TextoDaEmpresa(qint64 cdemp, const QString &apelido)
{
    // The padding to three digits is what CodigoDoTexto counts on: company 7 starts with "007",
    // which reads back as 7.
    return texto::zeros(cdemp, 3) + u" - "_s + apelido;
}

QString TextoDaEmpresaLogada(const shell::IContextoDoMenu &contexto)
{
    const TT_EMP &logada = contexto.EmpresaAtual();
    return TextoDaEmpresa(logada.CDEMP(), logada.APELIDO());
}

qint64 CodigoDoTexto(const QString &t)
{
    // Text that does not begin with a number gives 0, as an empty one does.
    return t.left(3).trimmed().toLongLong();
}

} // namespace vx::stock
