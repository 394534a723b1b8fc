/*
 * Shows the goods receipts of the current company and their items above the SEFAZ panel of pending
 * notes, and ties the two sides together by the NF-e key. CarregarNotasLocais() fills
 * m_recebimentos, whose index is also the row in grdNotas, so the other methods find the current
 * receipt through the current row. The panel calls back into this screen to locate a receipt or
 * import a downloaded XML, and its signals bring the list up to date when a job ends. One context
 * menu serves both grids: MenuDe() notes where it was opened and ValidarManifestoPeloMenu()
 * decides from that note.
 */
#include "fiscal/nfe/forms/TF_ManifestoDestinatario.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/ImportacaoDeNFe.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "fiscal/nfe/forms/PainelSefaz.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

// The number of titles sets the number of columns, and larguras follows the same order. The grid
// is read-only and selects one whole row, since the screen works with the current row as one note
// or one item.
QTableWidget *grade(QWidget *dono, const char *nome, const QStringList &titulos, const QList<int> &larguras)
{
    auto *g = new QTableWidget(0, int(titulos.size()), dono);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    for (int c = 0; c < larguras.size(); ++c)
        g->setColumnWidth(c, larguras.at(c));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// Row r must already exist, so callers set the row count first. The table owns the items, and
// setting a cell again deletes the item it held.
void linha(QTableWidget *g, int r, const QStringList &celulas)
{
    for (int c = 0; c < celulas.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
}

} // namespace

TF_ManifestoDestinatario::TF_ManifestoDestinatario(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ManifestoDestinatario"_s);
    setWindowTitle(u"Manifesto do Destinatário"_s);
    montar();
}

// The order matters: the grids and the panel are created before the callbacks, the connections and
// CriarMenuContexto(), which use them directly.
void TF_ManifestoDestinatario::montar()
{
    auto *raiz = new QVBoxLayout(this);
    // The theme's colours: the form's background, the filter strip in the
    // secondary colour with its labels in white.
    const TStyles &tema = TStyles::atual();
    // A plain child widget doesn't paint its Window colour by itself, so the palette needs
    // autoFillBackground to show.
    const auto pintar = [](QWidget *w, const QColor &fundo) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, fundo);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    };
    pintar(this, tema.BackgroundColor);
    pnlFiltros = new QWidget(this);
    pnlFiltros->setObjectName(u"pnlFiltros"_s);
    pintar(pnlFiltros, tema.SecondaryColor);
    auto *filtros = new QHBoxLayout(pnlFiltros);
    // The pointer is taken by reference, so the call fills the member itself. An empty mask leaves
    // the field free text.
    const auto campo = [this, filtros](QLineEdit *&e, const char *nome, const QString &rotulo, const QString &mascara) {
        auto *l = new QLabel(rotulo, pnlFiltros);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        filtros->addWidget(l);
        e = new QLineEdit(pnlFiltros);
        e->setObjectName(QString::fromLatin1(nome));
        if (!mascara.isEmpty())
            e->setInputMask(mascara);
        filtros->addWidget(e);
    };
    campo(edtFornecedor, "edtFornecedor", u"Código fornecedor"_s, {});
    campo(edtNumero, "edtNumero", u"Número NF"_s, {});
    // With this mask Qt returns "//" as the text of an untouched field, not an empty string, so a
    // test for isEmpty() would not recognise a blank date.
    campo(edtDataInicial, "edtDataInicial", u"Data inicial"_s, u"99/99/9999"_s);
    campo(edtDataFinal, "edtDataFinal", u"Data final"_s, u"99/99/9999"_s);
    btnPesquisar = new QPushButton(u"Pesquisar"_s, this);
    btnPesquisar->setObjectName(u"btnPesquisar"_s);
    btnLocalizarSefaz = new QPushButton(u"Abrir recebimento local"_s, this);
    btnLocalizarSefaz->setObjectName(u"btnLocalizarSefaz"_s);
    btnFechar = new QPushButton(u"Fechar"_s, this);
    btnFechar->setObjectName(u"btnFechar"_s);
    btnAlternarAreaSefaz = new QPushButton(u"v Area SEFAZ"_s, this);
    btnAlternarAreaSefaz->setObjectName(u"btnAlternarAreaSefaz"_s);
    for (QPushButton *b : {btnPesquisar, btnLocalizarSefaz, btnAlternarAreaSefaz, btnFechar}) {
        b->setAutoDefault(false);
        filtros->addWidget(b);
    }
    raiz->addWidget(pnlFiltros);

    auto *resumo = new QGridLayout;
    // Each call uses two grid columns, the title in coluna and the value beside it. Starting
    // columns 0, 2 and 4 therefore fill columns 0 to 5, and memResumo below spans the five columns
    // from 1 to 5.
    const auto rotulo = [this, resumo](QLabel *&l, const char *nome, const QString &texto, int linha, int coluna) {
        resumo->addWidget(new QLabel(texto, this), linha, coluna);
        l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        resumo->addWidget(l, linha, coluna + 1);
    };
    rotulo(lblEmpresa, "lblEmpresa", u"Empresa"_s, 0, 0);
    rotulo(lblFornecedor, "lblFornecedor", u"Fornecedor"_s, 0, 2);
    rotulo(lblNota, "lblNota", u"Nota NF"_s, 0, 4);
    rotulo(lblChave, "lblChave", u"Chave"_s, 1, 0);
    rotulo(lblTotal, "lblTotal", u"Total"_s, 1, 2);
    rotulo(lblStatus, "lblStatus", u"Status"_s, 1, 4);
    resumo->addWidget(new QLabel(u"Resumo"_s, this), 2, 0);
    memResumo = new QPlainTextEdit(this);
    memResumo->setObjectName(u"memResumo"_s);
    memResumo->setReadOnly(true);
    memResumo->setMaximumHeight(90);
    resumo->addWidget(memResumo, 2, 1, 1, 5);
    raiz->addLayout(resumo);

    auto *divisao = new QSplitter(Qt::Vertical, this);
    divisao->setObjectName(u"splSefaz"_s);
    // Dragging a handle can't squeeze a part down to nothing; the SEFAZ area is folded by its
    // button instead.
    divisao->setChildrenCollapsible(false);
    m_divisao = divisao;
    grdNotas = grade(this, "grdNotas", {u"Req"_s, u"NF"_s, u"Emissão"_s, u"Fornecedor"_s, u"Total"_s, u"Status"_s,
                                        u"Chave NFe"_s},
                     {60, 90, 110, 240, 90, 70, 230});
    grdItens = grade(this, "grdItens", {u"Item"_s, u"Cód. NF"_s, u"Descrição"_s, u"Und"_s, u"Qtde"_s, u"Preço"_s,
                                        u"CFOP"_s, u"CST"_s, u"NCM"_s},
                     {70, 90, 280, 50, 80, 80, 65, 55, 90});
    pnlSefaz = new PainelSefaz(m_contexto, this);
    pnlSefaz->setUso(PainelSefaz::Uso::Manifesto);
    // AlternarAreaSefaz() relies on this order: size 0 is the receipts, 1 the items and 2 the
    // panel.
    divisao->addWidget(grdNotas);
    divisao->addWidget(grdItens);
    divisao->addWidget(pnlSefaz);
    raiz->addWidget(divisao, 1);

    pnlSefaz->btnManifestarSefaz->setText(u"Enviar manifesto das marcadas"_s);
    pnlSefaz->btnManifestarSefaz->setMinimumWidth(230);
    // Lets the panel ask whether a key already has a receipt in this company; nullopt means it has
    // none, otherwise it gets the request number and status.
    pnlSefaz->setLocalizador([this](const QString &chave) -> std::optional<PainelSefaz::RecebimentoDaNota> {
        const auto r = RecebimentoDaChave(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().CDEMP(), chave);
        if (!r)
            return std::nullopt;
        return PainelSefaz::RecebimentoDaNota{r->nrreq, r->stareq};
    });
    // Gives the panel the key of the current receipt, or an empty string when no row is current.
    pnlSefaz->ChaveDoHost = [this] {
        const int r = grdNotas->currentRow();
        return r >= 0 && r < m_recebimentos.size() ? m_recebimentos.at(r).chave : QString();
    };
    // The text returned by the import goes back to the panel here, while AoCarregarNota below
    // shows it in a message. An Error from the import isn't caught in either and reaches the
    // caller.
    pnlSefaz->AoSalvarXml = [this](const QString &chave, const QString &xml, const QString &arquivo) {
        return ImportarNoRecebimento(chave, xml, arquivo);
    };
    pnlSefaz->AoCarregarNota = [this](const QString &chave, const QString &xml) {
        MensagemOK(ImportarNoRecebimento(chave, xml, {}));
    };
    // A pending note double clicked: its receipt here, as "Abrir recebimento local".
    pnlSefaz->AoAbrirPendente = [this] { AbrirRecebimentoLocal(); };
    connect(pnlSefaz, &PainelSefaz::manifestoResumido, memResumo, &QPlainTextEdit::setPlainText);
    // A consultation starts a new account: the last manifest's summary goes.
    connect(pnlSefaz->btnConsultarSefaz, &QPushButton::clicked, memResumo, &QPlainTextEdit::clear);
    // Only the first released key is kept, and an empty list gives an empty key. It waits here
    // until the job is reported as finished.
    connect(pnlSefaz, &PainelSefaz::notasLiberadas, this,
            [this](const QStringList &chaves) { m_liberadaAMostrar = chaves.value(0); });
    connect(pnlSefaz, &PainelSefaz::trabalhoConcluido, this, [this] {
        // Taking the key also clears it, so it serves one reload only. A job that released a note
        // reloads the list with that note's receipt alone; the next job, if it releases none,
        // finds an empty key and reloads by the filters.
        const QString chave = std::exchange(m_liberadaAMostrar, QString());
        try {
            CarregarNotasLocais(chave);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    connect(btnAlternarAreaSefaz, &QPushButton::clicked, this, [this] { AlternarAreaSefaz(); });
    // Needs grdNotas and the panel's own grid, since it hooks the menu on both.
    CriarMenuContexto();
    AplicaEstiloNasGrades(this);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] {
        try {
            CarregarNotasLocais();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    connect(btnLocalizarSefaz, &QPushButton::clicked, this, [this] { AbrirRecebimentoLocal(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(grdNotas, &QTableWidget::currentCellChanged, this, [this] { mostrarRecebimentoAtual(); });
}

void TF_ManifestoDestinatario::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!ui::AberturaDaJanela(event) || m_mostrada)
        return;
    // Set before the load, so the dates are filled and the first search is made once only: opening
    // the window again keeps the clerk's filters, and a failed first search isn't repeated by
    // itself.
    m_mostrada = true;
    // The range starts as the current month up to today: on the 17th it runs from day 1 to day 17.
    const QDate hoje = m_contexto.Relogio().now().date();
    edtDataInicial->setText(QDate(hoje.year(), hoje.month(), 1).toString(u"dd/MM/yyyy"_s));
    edtDataFinal->setText(hoje.toString(u"dd/MM/yyyy"_s));
    try {
        CarregarNotasLocais();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ManifestoDestinatario::closeEvent(QCloseEvent *event)
{
    // A screen freed mid-exchange would never say which notes the authority
    // registered, nor take their XML into goods receipt: the window stays
    // until the answer is in.
    if (pnlSefaz->Ocupado()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// With a key the filters are ignored and the list becomes that one receipt or nothing; without one
// the filters decide. Errors go to the caller. The list is assigned only after its query has
// returned, so a failure leaves m_recebimentos and the grid matching each other.
void TF_ManifestoDestinatario::CarregarNotasLocais(const QString &chave)
{
    Session &s = m_contexto.DM().Conexao();
    const int cdemp = m_contexto.EmpresaAtual().CDEMP();
    if (!chave.isEmpty()) {
        const auto r = RecebimentoDaChave(s, cdemp, chave);
        m_recebimentos = r ? QList<RecebimentoLocal>{*r} : QList<RecebimentoLocal>{};
    } else {
        FiltroDosRecebimentos f;
        // Only the digits count: "12-3" is read as 123. A blank field, or a number too large for
        // an int, gives 0.
        f.fornecedor = vx::TextFold::digitsOnly(edtFornecedor->text()).toInt();
        f.numero = edtNumero->text();
        // A date that is none stops the search with its message, the list as it was.
        f.de = DataDaCaixa(edtDataInicial, u"data inicial"_s).value_or(QDate());
        f.ate = DataDaCaixa(edtDataFinal, u"data final"_s).value_or(QDate());
        m_recebimentos = ListarRecebimentos(s, cdemp, f);
    }
    // The list is replaced before the grid is touched, because changing rows can fire
    // currentCellChanged, and mostrarRecebimentoAtual() then reads m_recebimentos by row.
    grdNotas->setRowCount(int(m_recebimentos.size()));
    for (int r = 0; r < m_recebimentos.size(); ++r) {
        const RecebimentoLocal &n = m_recebimentos.at(r);
        linha(grdNotas, r, {QString::number(n.nrreq), n.nrnfc, n.dtemi.toString(u"dd/MM/yyyy"_s), n.defor,
                            n.totnf.toString(2), n.stareq, n.chave});
    }
    colorirRecebimentos();
    pnlSefaz->AtualizarRecebimentosLocais();
    if (!m_recebimentos.isEmpty())
        grdNotas->setCurrentCell(0, 0);
    // Called outright as well: if row 0 was already current, or the list is empty, no cell change
    // is signalled and the labels would keep the previous receipt.
    mostrarRecebimentoAtual();
}

// Each receipt in the colour of its key's pending row.
void TF_ManifestoDestinatario::colorirRecebimentos()
{
    const QList<NotaRecebida> &pendentes = pnlSefaz->Notas();
    for (int r = 0; r < m_recebimentos.size() && r < grdNotas->rowCount(); ++r) {
        // Stays invalid when no pending note has this key. A receipt without a key is never
        // matched, or it would take the colour of a pending note whose key is blank too.
        QColor cor;
        for (const NotaRecebida &n : pendentes)
            if (!m_recebimentos.at(r).chave.isEmpty() && n.Chave == m_recebimentos.at(r).chave) {
                cor = PainelSefaz::CorDoEvento(n.Evento);
                break;
            }
        for (int c = 0; c < grdNotas->columnCount(); ++c)
            if (QTableWidgetItem *it = grdNotas->item(r, c)) {
                // An empty brush hands the cell back to the grid's own colours. The text turns
                // black only over an event colour.
                it->setBackground(cor.isValid() ? QBrush(cor) : QBrush());
                it->setForeground(cor.isValid() ? QBrush(Qt::black) : QBrush());
            }
    }
}

// Builds the single menu shared by both grids. The object names matter: MenuDe() finds the actions
// by them, and some it uses without testing for null, so a name changed here must change there
// too.
void TF_ManifestoDestinatario::CriarMenuContexto()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(u"mnuContexto"_s);
    const auto item = [this](QMenu *menu, const char *nome, const QString &texto, auto acao) {
        QAction *a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, acao);
        return a;
    };
    item(m_menu, "mnuConsultarSefaz", u"Consultar SEFAZ"_s, [this] {
        memResumo->clear();
        pnlSefaz->ConsultarPendentes();
    });
    item(m_menu, "mnuLocalizarDocumento", u"Localizar documento selecionado"_s, [this] { AbrirRecebimentoLocal(); });
    item(m_menu, "mnuEnviarMarcadas", u"Enviar manifesto das marcadas"_s, [this] { pnlSefaz->ManifestarMarcadas(); });
    item(m_menu, "mnuAbrirNotaLocal", u"Abrir nota local"_s, [this] { AbrirRecebimentoLocal(); });
    m_menu->addSeparator()->setObjectName(u"mnuSeparador1"_s);
    PainelSefaz::AcrescentarManifestos(
        m_menu, {"mnuManifestarSelecionada", "mnuCiencia", "mnuConfirmacao", "mnuDesconhecimento", "mnuNaoRealizada"},
        [this](TipoDeManifesto tipo) {
            // The key is validated before anything is sent; an error is shown and ends the action
            // there.
            QString chave;
            try {
                chave = ValidarManifestoPeloMenu();
            } catch (const Error &e) {
                MensagemDoErro(e);
                return;
            }
            pnlSefaz->ManifestarChaves(tipo, {chave});
        });
    m_menu->addSeparator();
    item(m_menu, "mnuFechar", u"Fechar"_s, [this] { close(); });
    for (QTableWidget *g : {grdNotas, pnlSefaz->grdSefaz}) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position comes in viewport coordinates, so the viewport has to map it, not the grid,
        // whose header and frame would shift the menu.
        connect(g, &QTableWidget::customContextMenuRequested, this, [this, g](const QPoint &p) {
            MenuDe(g)->popup(g->viewport()->mapToGlobal(p));
        });
    }
}

// Tells whether the current pending note has a receipt. A database error counts as "no": the menu
// still opens, with the actions that need a receipt disabled.
bool TF_ManifestoDestinatario::pendenteAtualLocalizada() const
{
    const int l = pnlSefaz->grdSefaz->currentRow();
    if (l < 0 || l >= pnlSefaz->Notas().size())
        return false;
    try {
        return RecebimentoDaChave(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().CDEMP(),
                                  pnlSefaz->Notas().at(l).Chave)
            .has_value();
    } catch (const Error &) {
        return false;
    }
}

// Returns the 44-digit key to manifest or throws an Error with the message for the clerk. A
// receipt needs only a current row and a well-formed key. A pending note must also have its
// receipt, by the state noted when the menu opened and again by a fresh search.
QString TF_ManifestoDestinatario::ValidarManifestoPeloMenu()
{
    if (m_origem == grdNotas) {
        const int r = grdNotas->currentRow();
        if (r < 0 || r >= m_recebimentos.size())
            throw Error(u"Selecione uma NF-e de entrada."_s);
        // Separators are dropped before the length is checked, so a key written in groups with
        // blanks between them still passes if it has 44 digits.
        const QString chave = vx::TextFold::digitsOnly(m_recebimentos.at(r).chave.trimmed());
        if (chave.size() != 44)
            throw Error(u"A chave da NF-e selecionada está inválida."_s);
        return chave;
    }
    const int l = pnlSefaz->grdSefaz->currentRow();
    if (l < 0 || l >= pnlSefaz->Notas().size())
        throw Error(u"Selecione um documento retornado pela SEFAZ."_s);
    if (!m_localizadaNoMenu)
        throw Error(u"A NF-e selecionada ainda não foi localizada no recebimento local. Localize ou importe a nota "
                    u"antes de manifestar."_s);
    const QString chave = vx::TextFold::digitsOnly(pnlSefaz->Notas().at(l).Chave.trimmed());
    if (chave.size() != 44)
        throw Error(u"O documento selecionado não possui chave de NF-e válida."_s);
    // The receipt found when the menu opened may have gone since.
    CarregarNotasLocais(chave);
    // The search above also leaves grdNotas showing this receipt alone, so the clerk sees the note
    // being manifested; an empty list means there is no receipt any more.
    if (m_recebimentos.isEmpty())
        throw Error(u"Não foi possível localizar a NF-e selecionada no recebimento local."_s);
    return chave;
}

// Prepares the menu for the grid it was opened on and must run before each popup. The popup
// returns at once and the choice comes later, so the origin and the located state are kept in
// members for ValidarManifestoPeloMenu().
QMenu *TF_ManifestoDestinatario::MenuDe(QTableWidget *origem)
{
    m_origem = origem;
    const bool doPendente = origem == pnlSefaz->grdSefaz;
    const bool temPendente = pnlSefaz->grdSefaz->currentRow() >= 0 && !pnlSefaz->Notas().isEmpty();
    // The tests run from left to right, so the database is queried only when the menu belongs to
    // the pending grid and a note is current there.
    const bool localizada = doPendente && temPendente && pendenteAtualLocalizada();
    m_localizadaNoMenu = localizada;
    const auto acao = [this](const char *nome) { return m_menu->findChild<QAction *>(QString::fromLatin1(nome)); };
    for (const char *nome : {"mnuLocalizarDocumento", "mnuEnviarMarcadas", "mnuAbrirNotaLocal", "mnuSeparador1"})
        if (QAction *a = acao(nome))
            a->setVisible(doPendente);
    // Take a pending note with no receipt: temPendente is true and localizada false, so locating
    // it and sending the marked ones are offered, while opening the local note and the manifest
    // actions are disabled.
    acao("mnuLocalizarDocumento")->setEnabled(temPendente);
    acao("mnuEnviarMarcadas")->setEnabled(temPendente);
    acao("mnuAbrirNotaLocal")->setEnabled(localizada);
    const bool manifestavel = doPendente ? localizada : grdNotas->currentRow() >= 0 && !m_recebimentos.isEmpty();
    // findChildren() searches at any depth, so the manifest actions are reached even inside a
    // submenu.
    for (QAction *a : m_menu->findChildren<QAction *>())
        if (a->objectName() == u"mnuManifestarSelecionada"_s || a->objectName() == u"mnuCiencia"_s ||
            a->objectName() == u"mnuConfirmacao"_s || a->objectName() == u"mnuDesconhecimento"_s ||
            a->objectName() == u"mnuNaoRealizada"_s)
            a->setEnabled(manifestavel);
    return m_menu;
}

void TF_ManifestoDestinatario::AlternarAreaSefaz()
{
    QWidget *area = pnlSefaz->pgRetorno;
    // The SEFAZ panel is the splitter's last part: its height goes to the
    // receipts while the answers are hidden, and comes back with them.
    QList<int> alturas = m_divisao->sizes();
    // Gives the panel the height asked for, leaves the items alone and lets the receipts take the
    // difference. With 200, 150 and 300, asking for 100 gives 400, 150 and 100. Asking for 600
    // would put the receipts at -100, so they stop at 0, and the splitter fits the sizes to its
    // real height.
    const auto darAoPainel = [&](int altura) {
        const int total = alturas[0] + alturas[1] + alturas[2];
        alturas[2] = std::min(altura, total);
        alturas[0] = std::max(0, total - alturas[1] - alturas[2]);
        m_divisao->setSizes(alturas);
    };
    // isHidden() tells only whether the area itself was hidden; isVisible() would also be false
    // when a parent isn't shown.
    if (!area->isHidden()) {
        // Read before the area is hidden, while the panel still has the height to come back to.
        m_alturaLembrada = pnlSefaz->height();
        area->hide();
        darAoPainel(kAlturaDoPainelRecolhido);
        btnAlternarAreaSefaz->setText(u"> Area SEFAZ"_s);
    } else {
        area->show();
        // Nothing is remembered if the area was never folded here, and the default height is used
        // then.
        darAoPainel(m_alturaLembrada > 0 ? m_alturaLembrada : kAlturaDoPainelAberto);
        btnAlternarAreaSefaz->setText(u"v Area SEFAZ"_s);
    }
}

void TF_ManifestoDestinatario::mostrarRecebimentoAtual()
{
    lblEmpresa->setText(m_contexto.EmpresaAtual().DEEMP());
    const int r = grdNotas->currentRow();
    const bool tem = r >= 0 && r < m_recebimentos.size();
    // Without a current row an empty receipt stands in, which blanks the labels. The total is
    // blanked apart, since an empty amount would still print as a number.
    const RecebimentoLocal n = tem ? m_recebimentos.at(r) : RecebimentoLocal{};
    lblFornecedor->setText(n.defor);
    lblNota->setText(n.nrnfc);
    lblChave->setText(n.chave);
    lblTotal->setText(tem ? n.totnf.toString(2) : QString());
    lblStatus->setText(n.stareq);
    // Emptied before the query, so a failure never leaves the items of another receipt under this
    // one's labels.
    grdItens->setRowCount(0);
    if (!tem)
        return;
    try {
        const QList<ItemDoRecebimento> itens = ItensDoRecebimento(m_contexto.DM().Conexao(), n.nrreq, n.emprec);
        grdItens->setRowCount(int(itens.size()));
        for (int l = 0; l < itens.size(); ++l) {
            const ItemDoRecebimento &i = itens.at(l);
            linha(grdItens, l, {QString::number(i.cditem), i.cditemnf, i.deitem, i.und, i.qtde.toString(4),
                                i.preco.toString(4), i.cfop, i.cst, i.ncm});
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Searches by the key of the current SEFAZ row; the marked keys are only checked for being there.
// The search replaces the receipts listed, so a note without a receipt leaves grdNotas empty along
// with the message.
void TF_ManifestoDestinatario::AbrirRecebimentoLocal()
{
    const QStringList chaves = pnlSefaz->ChavesMarcadas();
    if (pnlSefaz->grdSefaz->currentRow() < 0 || chaves.isEmpty()) {
        MensagemOK(u"Selecione um documento retornado pela SEFAZ."_s);
        return;
    }
    const QString chave = pnlSefaz->Notas().at(pnlSefaz->grdSefaz->currentRow()).Chave;
    if (vx::TextFold::digitsOnly(chave).size() != 44) {
        MensagemOK(u"O documento selecionado não possui chave de NF-e válida."_s);
        return;
    }
    try {
        CarregarNotasLocais(chave);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (m_recebimentos.isEmpty())
        MensagemOK(u"A NF-e selecionada foi localizada na SEFAZ, mas ainda não está cadastrada no recebimento local."_s);
    else
        grdNotas->setFocus();
}

// Shows the imported receipt in a goods-receipt window, created on the first import and used again
// while it stays open.
void TF_ManifestoDestinatario::entregarAoRecebimento(int nrreq, int cdemp)
{
    // One goods-receipt screen takes the imports of this screen, as the
    // receipt that concludes them.
    if (!m_recebimento) {
        QWidget *tela = m_contexto.Telas().criar(u"TF_RecMat"_s, m_contexto, nullptr);
        // The cast gives null both for a screen that couldn't be created and for one without the
        // interface, so one test covers the two; deleting a null pointer does nothing.
        if (!dynamic_cast<shell::IRecebimentoDaNFe *>(tela)) {
            delete tela;
            MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Recebimento de Materiais"_s));
            return;
        }
        // The window has no parent to delete it, so it deletes itself on closing. m_recebimento
        // then reads as null and the next import creates another.
        tela->setAttribute(Qt::WA_DeleteOnClose);
        m_recebimento = tela;
    }
    m_recebimento->show();
    m_recebimento->raise();
    // The type was checked when the window was created, so the cast holds here.
    dynamic_cast<shell::IRecebimentoDaNFe *>(m_recebimento.data())->AbrirNotaImportada(nrreq, cdemp);
}

// Returns the sentence that tells the clerk what became of the XML. A key that already has a
// receipt isn't imported again: the existing number is reported. Otherwise the XML is imported,
// the receipt is looked up anew and the goods-receipt window opens on it.
QString TF_ManifestoDestinatario::ImportarNoRecebimento(const QString &chave, const QString &xml,
                                                        const QString &arquivo)
{
    Session &s = m_contexto.DM().Conexao();
    const int cdemp = m_contexto.EmpresaAtual().CDEMP();
    auto recebimento = RecebimentoDaChave(s, cdemp, chave);
    if (!recebimento) {
        // Goods receipt's import screen, created hidden through the registry.
        std::unique_ptr<QWidget> tela(m_contexto.Telas().criar(u"TF_ImpXmlNFEnt"_s, m_contexto, nullptr));
        // Null if the screen is missing or can't import; the unique_ptr then frees whatever was
        // created as the Error leaves.
        auto *importacao = dynamic_cast<shell::IImportacaoDeNFe *>(tela.get());
        if (!importacao)
            throw Error(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Importar XML"_s));
        const int nrreq = importacao->ImportarXmlDaSefaz(xml);
        // Looked up again by key, because the closing text depends on a receipt being found under
        // it and not on the import having returned a number.
        recebimento = RecebimentoDaChave(s, cdemp, chave);
        entregarAoRecebimento(nrreq, cdemp);
    }
    if (recebimento)
        return chave + u": XML baixado, salvo e importado no recebimento local. Req "_s +
               QString::number(recebimento->nrreq);
    // Reached when no receipt is found under the key even after the import; the text then names
    // only the saved file.
    return chave + u": XML baixado e salvo em "_s + arquivo;
}

} // namespace vx::nfe
