/*
 * Shows a filtered list of service invoices with totals, prints it and cancels the chosen one. A
 * query goes from the filter boxes through ConsultarNotasDeServico into the table model, and
 * totals and report are both worked out from the model's rows. Cancelling checks the user's right,
 * rereads the invoice by its key, checks company and reason, asks the user, and for an invoice
 * already sent goes to the city before recording anything. The list is queried again only after
 * success. The component and its signing stack live as long as the screen and are configured anew
 * for each exchange.
 */
#include "fiscal/nfse/forms/TF_ConsNFSv.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/RelatorioNaHome.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/TrabalhoComProgresso.h"
#include "core/util/ArquivoGravado.h"
#include "core/util/Clock.h"
#include "core/util/DialogService.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/emissao/CancelamentoDaNotaDeServico.h"
#include "fiscal/nfse/forms/NFSeDaEmpresa.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace vx::nfe {

using namespace Qt::StringLiterals;

// The thirteen columns of the result, read from the screen's rows.
class ModeloDasNotasDeServico : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces all rows at once. The reset pair makes the view drop its old indexes, the current
    // row included, so a new current row has to be set afterwards, as CalcularTotais does.
    void definir(QList<LinhaDaNotaDeServico> linhas)
    {
        beginResetModel();
        m_linhas = std::move(linhas);
        endResetModel();
    }
    const QList<LinhaDaNotaDeServico> &linhas() const { return m_linhas; }

    // A valid parent means a cell, and cells of a flat table have no children, hence 0.
    int rowCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : int(m_linhas.size()); }
    // The 13 goes with the titles in headerData and the cases in data. A column added without its
    // own case there would show the host, which is the default branch.
    int columnCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : 13; }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        static const char *const titulos[] = {"EMP",  "Emissão", "Nota", "Pedido", "Código", "Nome",   "Total",
                                              "Desc.", "Valor",  "ISS",  "ST",     "Usuário", "Host"};
        if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < 13)
            return QString::fromUtf8(titulos[secao]);
        return {};
    }
    QVariant data(const QModelIndex &i, int papel) const override
    {
        // An index kept from a longer list may point past the present rows, so it gets an empty
        // value instead of an access out of range.
        if (!i.isValid() || i.row() >= m_linhas.size())
            return {};
        const LinhaDaNotaDeServico &l = m_linhas[i.row()];
        // Columns 6 to 9 are the four currency values, total to ISS, and these are aligned to the
        // right; the others keep the view's default.
        const bool valor = i.column() >= 6 && i.column() <= 9;
        if (papel == Qt::TextAlignmentRole)
            return valor ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        if (papel != Qt::DisplayRole)
            return {};
        switch (i.column()) {
        case 0: return l.emp;
        case 1: return l.emissao.toString(u"dd/MM/yyyy"_s);
        case 2: return l.nota;
        case 3: return l.pedido;
        case 4: return l.codigo;
        case 5: return l.nome;
        case 6: return l.total.toString(2);
        case 7: return l.desconto.toString(2);
        case 8: return l.valor.toString(2);
        case 9: return l.iss.toString(2);
        case 10: return l.st;
        case 11: return l.usuario;
        default: return l.host;
        }
    }

private:
    QList<LinhaDaNotaDeServico> m_linhas;
};

namespace {

QLineEdit *caixaDeData(QWidget *dono, const char *nome, const QDate &hoje)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    // The mask takes digits only and keeps the slashes in place, in the same day, month, year
    // order as the text set next.
    e->setInputMask(u"99/99/9999;_"_s);
    e->setText(hoje.toString(u"dd/MM/yyyy"_s));
    return e;
}

} // namespace

// The component is built on *m_ssl, so m_ssl must be declared before m_nfse in the class: members
// are built in that order and destroyed in reverse, which keeps the stack alive for as long as the
// component uses it.
TF_ConsNFSv::TF_ConsNFSv(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto), m_ssl(std::make_unique<dfe::TDFeSSL>()),
      m_nfse(std::make_unique<nfse::TVIVoNFSeX>(*m_ssl))
{
    setObjectName(u"TF_ConsNFSv"_s);
    setWindowTitle(u"Consulta de Notas de Serviços"_s);
    montar();
}

// The child widgets are deleted by the QWidget base, after this body and after m_nfse and m_ssl
// are gone. A signal they send at that point would otherwise still reach the lambdas connected to
// this screen.
TF_ConsNFSv::~TF_ConsNFSv()
{
    // The boxes lose the focus while the screen goes: no handler of a
    // half-destroyed screen may run.
    for (QObject *filho : findChildren<QObject *>())
        filho->disconnect(this);
}

// Called once, from the constructor. The widgets are owned by the screen through Qt's parent
// links, so the member pointers are never deleted by hand.
void TF_ConsNFSv::montar()
{
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(u"CONSULTA DE NOTAS FISCAIS DE SERVIÇOS"_s, this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    raiz->addWidget(titulo);

    auto *filtros = new QGridLayout;
    cbemp = new QComboBox(this);
    cbemp->setObjectName(u"cbemp"_s);
    // The blank first entry stands for every company. It is added before the query, so the screen
    // still opens with it when the companies can't be read.
    cbemp->addItem(QString());
    try {
        QSqlQuery q = m_contexto.DM().ConexaoDeConsulta().exec(u"SELECT CDEMP FROM T_EMP ORDER BY CDEMP"_s);
        while (q.next())
            cbemp->addItem(q.value(0).toString());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // The shop's day, the one its invoices are issued on.
    const QDate hoje = dfe::FusoHorario::NaUF(m_contexto.EmpresaAtual().ESTEMP(), m_contexto.Relogio().now()).date();
    ini = caixaDeData(this, "ini", hoje);
    fin = caixaDeData(this, "fin", hoje);
    edtNota = new QLineEdit(this);
    edtNota->setObjectName(u"edtNota"_s);
    cbST = new QComboBox(this);
    cbST->setObjectName(u"cbST"_s);
    cbST->addItems({QString(), u"A"_s, u"C"_s, u"E"_s});
    edtCDCLI = new QLineEdit(this);
    edtCDCLI->setObjectName(u"edtCDCLI"_s);
    edtCodServico = new QLineEdit(this);
    edtCodServico->setObjectName(u"edtCodServico"_s);
    btnConsultar = new QPushButton(u"Consultar"_s, this);
    btnConsultar->setObjectName(u"btnConsultar"_s);
    int c = 0;
    // Puts a label and its box side by side and moves the shared column counter on by two. The
    // seven pairs fill columns 0 to 13, which leaves column 14 to the search button.
    const auto par = [&](const QString &rotulo, QWidget *w) {
        filtros->addWidget(new QLabel(rotulo, this), 0, c++);
        filtros->addWidget(w, 0, c++);
    };
    par(u"Empresa:"_s, cbemp);
    par(u"Período:"_s, ini);
    par(u"e"_s, fin);
    par(u"Nota:"_s, edtNota);
    par(u"ST:"_s, cbST);
    par(u"Cliente:"_s, edtCDCLI);
    par(u"Serviço:"_s, edtCodServico);
    filtros->addWidget(btnConsultar, 0, c++);
    raiz->addLayout(filtros);
    // Enter in a filter moves on, as Tab does.
    ui::TeclasDaTela::de(this).enterAvanca({cbemp, ini, fin, edtNota, cbST, edtCDCLI, edtCodServico});

    m_modelo = new ModeloDasNotasDeServico(this);
    grade = new QTableView(this);
    grade->setObjectName(u"grade"_s);
    grade->setModel(m_modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    raiz->addWidget(grade, 1);

    // The cancellation of the invoice chosen in the list, with its reason.
    auto *cancelamento = new QHBoxLayout;
    cbCodCancelamento = new QComboBox(this);
    cbCodCancelamento->setObjectName(u"cbCodCancelamento"_s);
    cbCodCancelamento->addItems(nfse::CodigosDeCancelamento());
    edtMotivo = new QLineEdit(this);
    edtMotivo->setObjectName(u"edtMotivo"_s);
    edtMotivo->setMaxLength(255);
    edtMotivo->setPlaceholderText(u"Justificativa do cancelamento (mínimo 15 caracteres)"_s);
    btnCancelar = new QPushButton(u"Cancelar"_s, this);
    btnCancelar->setObjectName(u"btnCancelar"_s);
    btnCancelar->setToolTip(u"Cancela na prefeitura a nota fiscal de serviços escolhida na lista"_s);
    cancelamento->addWidget(new QLabel(u"Cancelamento:"_s, this));
    cancelamento->addWidget(cbCodCancelamento);
    cancelamento->addWidget(new QLabel(u"Justificativa:"_s, this));
    cancelamento->addWidget(edtMotivo, 1);
    cancelamento->addWidget(btnCancelar);
    raiz->addLayout(cancelamento);

    auto *totais = new QHBoxLayout;
    // Takes the label pointer by reference, since it creates the label and stores it in the member
    // that CalcularTotais later writes to.
    const auto total = [&](QLabel *&l, const char *nome, const QString &rotulo) {
        totais->addWidget(new QLabel(rotulo, this));
        l = new QLabel(u"0,00"_s, this);
        l->setObjectName(QString::fromLatin1(nome));
        totais->addWidget(l);
        totais->addSpacing(12);
    };
    total(lblTotal, "lblTotal", u"TOTAL:"_s);
    total(lblAtivas, "lblAtivas", u"ATIVAS:"_s);
    total(lblCanceladas, "lblCanceladas", u"CANCELADAS:"_s);
    total(lblIss, "lblIss", u"TOTAL DO ISS:"_s);
    totais->addStretch();
    btnImprimir = new QPushButton(u"Imprimir"_s, this);
    btnImprimir->setObjectName(u"btnImprimir"_s);
    btnFechar = new QPushButton(u"Fechar"_s, this);
    btnFechar->setObjectName(u"btnFechar"_s);
    totais->addWidget(btnImprimir);
    totais->addWidget(btnFechar);
    raiz->addLayout(totais);

    // In a dialog an auto-default button can take Enter, the key the filters use to move on.
    for (QPushButton *b : {btnConsultar, btnImprimir, btnFechar, btnCancelar})
        b->setAutoDefault(false);
    connect(btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    // Queued, so the focus is set once the event loop runs, after the constructor has ended.
    QMetaObject::invokeMethod(cbemp, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
}

FiltroDasNotasDeServico TF_ConsNFSv::filtro() const
{
    FiltroDasNotasDeServico f;
    // A blank box must leave cdemp absent: converting it would give 0 and so a condition on
    // company 0.
    if (!cbemp->currentText().trimmed().isEmpty())
        f.cdemp = cbemp->currentText().trimmed().toInt();
    f.inicio = DataDaCaixa(ini, u"data inicial"_s);
    f.fim = DataDaCaixa(fin, u"data final"_s);
    f.nota = edtNota->text();
    f.st = cbST->currentText();
    f.cliente = edtCDCLI->text();
    f.servico = edtCodServico->text();
    return f;
}

// The reference is to the model's own list, so its content changes with the next query; copy it to
// keep the rows.
const QList<LinhaDaNotaDeServico> &TF_ConsNFSv::Linhas() const
{
    return m_modelo->linhas();
}

void TF_ConsNFSv::btnConsultarClick()
{
    try {
        // The filter is read and the query run before definir is entered. An Error from either is
        // shown and leaves the former rows and totals on the screen.
        m_modelo->definir(ConsultarNotasDeServico(m_contexto.DM().ConexaoDeConsulta(), filtro()));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    grade->resizeColumnsToContents();
    CalcularTotais();
}

// Works from the rows in the model, so it must run after definir.
void TF_ConsNFSv::CalcularTotais()
{
    const TotaisDasNotasDeServico t = TotalizarNotasDeServico(m_modelo->linhas());
    lblTotal->setText(t.total.toString(2));
    lblAtivas->setText(t.ativas.toString(2));
    lblCanceladas->setText(t.canceladas.toString(2));
    lblIss->setText(t.iss.toString(2));
    // Besides marking the row this makes it the current one, which btnCancelarClick reads: after a
    // query the first invoice is already the chosen one.
    if (m_modelo->rowCount() > 0)
        grade->selectRow(0);
}

// Prints the rows the model holds, with no new query.
void TF_ConsNFSv::btnImprimirClick()
{
    auto r = RelatorioDasNotasDeServico(m_modelo->linhas(), m_contexto.NomeDoSistema(),
                                        m_contexto.EmpresaAtual().APELIDO().trimmed(),
                                        ini->text(), fin->text(), m_contexto.Relogio().now());
    // The listing previews as "Relatorio.pdf" of the home (the older one
    // replaced) in the desktop's PDF viewer.
    try {
        AbrirArquivoGravado(report::GravarRelatorioNaHome(r->build()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ConsNFSv::btnCancelarClick()
{
    const QModelIndex atual = grade->currentIndex();
    // No row is current before the first query or after one that found nothing.
    if (!atual.isValid() || atual.row() >= m_modelo->rowCount()) {
        MensagemOK(u"Escolha na lista a nota fiscal de serviços a cancelar."_s);
        return;
    }
    const LinhaDaNotaDeServico linha = m_modelo->linhas().at(atual.row());
    try {
        // Asked before the invoice is read and before the city is contacted.
        m_contexto.Direitos().exigirItem(u"CancelamentodeNFe1"_s, u"cancelar notas fiscais"_s);
        Session &sessao = m_contexto.DM().Conexao();
        // Read again by the row's key, as the list may be older than the database. Whether the
        // invoice was sent, its company and its number are taken from here on from this reading,
        // not from the list.
        const nfse::NotaParaCancelar nota = nfse::LerNotaParaCancelar(sessao, linha.autocod);
        const TT_EMP &empresa = m_contexto.EmpresaAtual();
        // The city takes a cancellation signed by the company that issued it.
        if (nota.enviada && nota.cdemp != empresa.CDEMP())
            throw Error(u"A nota fiscal de serviços %1 é da empresa %2: cancele-a com essa empresa."_s.arg(nota.numnf)
                            .arg(nota.cdemp));
        // The reason has a try of its own so that its error also puts the cursor back in the box
        // to be corrected. It comes before the question, so the user confirms only a request that
        // can go on.
        QString motivo;
        try {
            motivo = nfse::MotivoDoCancelamento(edtMotivo->text());
        } catch (const Error &e) {
            MensagemDoErro(e);
            edtMotivo->setFocus();
            return;
        }
        // The two texts tell the user which path follows: a request to the city, or a change in
        // this system alone.
        const QString pergunta =
            nota.enviada
                ? u"Confirma o cancelamento na prefeitura da nota fiscal de serviços Nº %1?"_s.arg(nota.numnf)
                : u"A nota fiscal de serviços Nº %1 não foi enviada à prefeitura: será cancelada só no sistema. "
                  "Confirma o cancelamento?"_s.arg(nota.numnf);
        if (MensagemSimNaoPadraoNao(pergunta) != 1)
            return;
        if (nota.enviada) {
            // Done for each cancellation, so the present register, configuration and proxy are
            // used. It must come before the exchange, which signs and sends with what is set here.
            nfse::ConfigurarNFSeDaEmpresa(*m_nfse, *m_ssl, sessao, empresa, m_contexto.ConfigAtual(),
                                          nfse::ProxyDosCamposFiscais(m_contexto.CamposFiscais()));
            // Built before the worker starts, because the code box is a widget and may be read
            // only on the interface thread.
            const nfse::TInfCancelamento pedido =
                nfse::PedidoDeCancelamento(nota, cbCodCancelamento->currentText(), motivo);
            // The worker fills r by reference and it is read right after the call, which therefore
            // has to last until the work is done.
            nfse::RespostaDoCancelamento r;
            // The exchange on a worker: the screen keeps drawing meanwhile.
            ExecutarComProgresso(this, u"Cancelamento da NFS-e"_s,
                                 u"Pedindo à prefeitura o cancelamento da nota %1..."_s.arg(nota.numnf), false,
                                 [&](AndamentoDoTrabalho &) { r = nfse::CancelarNaPrefeitura(*m_nfse, pedido); });
            // A refusal stops here with the city's messages: nothing is written, and the typed
            // reason stays for another try.
            if (!r.cancelada()) {
                MensagemOK(u"A prefeitura não cancelou a nota fiscal de serviços %1:\n"_s.arg(nota.numnf)
                           + r.erros.join(u'\n'));
                return;
            }
            // By now the city has cancelled the invoice, so a failed write needs its own message.
            // The general handlers below would show only the error, and the user could take the
            // invoice for still active.
            try {
                nfse::GravarCancelamento(sessao, nota, motivo, m_contexto.Sessao().usuario, m_contexto.Relogio().now());
            } catch (const std::exception &e) {
                MensagemOK(u"A prefeitura cancelou a nota fiscal de serviços %1, mas a gravação do cancelamento "
                           "falhou: %2"_s.arg(nota.numnf).arg(QString::fromUtf8(e.what())));
                return;
            }
        } else {
            // Nothing outside has changed on this path, so a failure can go to the general
            // handlers.
            nfse::GravarCancelamento(sessao, nota, motivo, m_contexto.Sessao().usuario, m_contexto.Relogio().now());
        }
        edtMotivo->clear();
        MensagemOK(u"Nota fiscal de serviços %1 cancelada."_s.arg(nota.numnf));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    } catch (const std::exception &e) {
        MensagemOK(QString::fromUtf8(e.what()));
        return;
    }
    // Reached only after a recorded cancellation, as the other paths return earlier. The query
    // uses the filters as they stand, so with ST set to "A" the cancelled invoice should leave the
    // list.
    btnConsultarClick();
}

void TF_ConsNFSv::btnFecharClick()
{
    // In its tab the tab goes with it; a window of its own just closes.
    close();
}

} // namespace vx::nfe
