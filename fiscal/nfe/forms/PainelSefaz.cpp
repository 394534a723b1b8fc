/*
 * Builds the SEFAZ panel and runs its two exchanges, the query for received notes and the sending
 * of recipient events, each as a TTarefaDFe with a worker lambda and an end lambda. A method first
 * reads what it needs from the screen, sets the panel busy and hands copies to the worker, which
 * fills a result struct shared with the end lambda; that one moves the result into m_notas and the
 * widgets. Row l of the grid shows m_notas[l], so mostrarNotas has to follow a change of the list.
 * Marks are kept by access key in m_marcadas, not by row, and so outlive a reload. Loading a
 * chosen note needs no exchange, as its XML is already in m_notas.
 */
#include "fiscal/nfe/forms/PainelSefaz.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/component/Configuracoes.h"
#include "fiscal/dfe/component/TarefaDFe.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/forms/ComponenteDaTela.h"
#include "fiscal/nfe/component/WebServices.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

// The columns after Nsu show only for a host that keeps goods receipts.
enum Coluna { Ok, Emissao, Fornecedor, Valor, Manifestacao, Chave, Xml, Nsu, Local, Req, StatusLocal, Tipo, Colunas };

} // namespace

// Looks for fragments instead of whole names, with accents and case folded, so that the
// authority's event text and the legend's short keys reach the same colour: "Ciência da Operação"
// becomes "CIENCIA DA OPERACAO" and matches "CIENCIA". Text with none of the four fragments, empty
// text included, gives an invalid QColor, which mostrarNotas takes as "leave the cell uncoloured".
QColor PainelSefaz::CorDoEvento(const QString &evento)
{
    const QString t = vx::TextFold::foldAccents(evento).toUpper();
    if (t.contains(u"CIENCIA"_s))
        return QColor(205, 243, 255);
    if (t.contains(u"CONFIRMA"_s))
        return QColor(217, 242, 217);
    if (t.contains(u"DESCONHEC"_s))
        return QColor(247, 234, 217);
    if (t.contains(u"NAO REALIZADA"_s))
        return QColor(255, 217, 217);
    return {};
}

// The submenu belongs to `menu`. Each action keeps its own copy of `acao`, so the caller's
// function object may go away after the call, but whatever it captures by reference must last as
// long as the menu.
QMenu *PainelSefaz::AcrescentarManifestos(QMenu *menu, const std::array<const char *, 5> &nomes,
                                          std::function<void(TipoDeManifesto)> acao)
{
    QMenu *manifestar = menu->addMenu(u"Manifestar nota selecionada"_s);
    manifestar->menuAction()->setObjectName(QString::fromLatin1(nomes[0]));
    // Must stay in the order of nomes[1] to nomes[4]: the event at index i takes the object name
    // at i + 1, so NaoRealizada, at 3, is named by nomes[4], while nomes[0] belongs to the
    // submenu.
    const TipoDeManifesto tipos[] = {TipoDeManifesto::Ciencia, TipoDeManifesto::Confirmacao,
                                     TipoDeManifesto::Desconhecimento, TipoDeManifesto::NaoRealizada};
    for (std::size_t i = 0; i < std::size(tipos); ++i) {
        const TipoDeManifesto tipo = tipos[i];
        QAction *a = manifestar->addAction(TextoDoManifesto(tipo));
        a->setObjectName(QString::fromLatin1(nomes[i + 1]));
        // `menu` is the connection's context object, so the connection ends when the menu is
        // destroyed.
        QObject::connect(a, &QAction::triggered, menu, [acao, tipo] { acao(tipo); });
    }
    return manifestar;
}

namespace {

// Shared by the two lambdas of ConsultarPendentes: the worker fills it, and the end lambda reads
// it only when the worker raised nothing. retornoWS stays empty when no page was asked for, which
// leaves the raw-answer box blank.
struct ResultadoDaConsulta
{
    TResultadoDistribuicao distribuicao;
    TRegistroDaConsulta registro;
    QList<NotaRecebida> notas;
    QString retornoWS;  // the raw answer of the last page
};

// The NSU box: "Completa" while the distribution has been read to its end
// (the cursor's hour then keeps it so), "Parcial" after a walk that stopped
// before it. A query refused here for the hour leaves it as it was.
void mostrarAlcance(QLineEdit *caixa, const TResultadoDistribuicao &r)
{
    if (TManifestoDoDestinatario::ConsultaCompleta(r))
        caixa->setText(u"Completa"_s);
    else if (r.fim != TResultadoDistribuicao::Fim::Bloqueada)
        caixa->setText(u"Parcial"_s);
}

// The four colours and what they mean, under the distribution's text.
// The "Ok" cell: the row's colour, and a check box in its middle (the cell
// less 8 pixels at the sides and 4 above and below, 16 by 16 at most),
// ticked when the row is marked.
class MarcaNoMeio final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints in two passes: the style draws the cell with its background and selection, then the
    // box is drawn over it. Reads the state from Qt::CheckStateRole, which mostrarMarca sets.
    void paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, indice);
        // Without this the style would draw its own check box at the cell's left edge, besides the
        // centred one below.
        o.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        QStyle *estilo = o.widget ? o.widget->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, pintor, o.widget);
        const QVariant marca = indice.data(Qt::CheckStateRole);
        // An item that has no check state gets its background only.
        if (!marca.isValid())
            return;
        const QRect area = opcao.rect.adjusted(8, 4, -8, -4);
        // The outer max keeps the side from going negative when the column or row is narrower than
        // the margins. In a cell of 34 by 30 the area is 18 by 22, so the side is 16.
        const int lado = std::max(0, std::min({16, area.width(), area.height()}));
        QStyleOptionButton caixa;
        // QRect::center() rounds down for an even size, and the + 1 makes up for it. With the cell
        // at x = 0 and 34 wide, the area spans 8 to 25 and its centre is 16, so the box starts at
        // 16 - 8 + 1 = 9 and ends at 24, one pixel from either side.
        caixa.rect = QRect(area.center().x() - lado / 2 + 1, area.center().y() - lado / 2 + 1, lado, lado);
        // Only Qt::Checked ticks the box; another state value draws it empty.
        caixa.state = QStyle::State_Enabled
                      | (marca.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, pintor, o.widget);
    }
};

// Places its children at fixed positions, without a layout: an 18-pixel swatch at y = 9 in a
// height of 36 leaves 9 pixels above and below. Each label starts 25 pixels after its swatch's
// left edge, so the first pair stands at 8 and 33.
QWidget *legendaDeCores(QWidget *dono)
{
    auto *painel = new QWidget(dono);
    painel->setObjectName(u"pnlLegenda"_s);
    painel->setFixedHeight(36);
    const struct
    {
        int x;
        const char *evento, *rotulo;
    } itens[] = {{8, "CIENCIA", "Ciência"},
                 {150, "CONFIRMA", "Confirmação"},
                 {330, "DESCONHEC", "Desconhecimento"},
                 {555, "NAO REALIZADA", "Oper. não realizada"}};
    for (const auto &i : itens) {
        auto *amostra = new QLabel(painel);
        amostra->setGeometry(i.x, 9, 18, 18);
        // A QLabel does not paint its palette's Window colour unless it fills its own background.
        amostra->setAutoFillBackground(true);
        QPalette p = amostra->palette();
        // The colour comes from CorDoEvento, the same function that colours the rows, so a change
        // there reaches the legend too. Each `evento` above must therefore contain one of the
        // fragments that function looks for.
        p.setColor(QPalette::Window, PainelSefaz::CorDoEvento(QString::fromLatin1(i.evento)));
        amostra->setPalette(p);
        auto *rotulo = new QLabel(QString::fromUtf8(i.rotulo), painel);
        rotulo->move(i.x + 25, 8);
    }
    return painel;
}

// Filled by the worker of ManifestarChaves and read by its end lambda. After a failure the end
// lambda ignores it and takes what was accepted from the exception instead.
struct ResultadoDaManifestacao
{
    // One answer per entry as Manifestar returned them; the accepted keys are picked from here
    // both in the worker and at the end.
    QList<ResultadoDoManifesto> respostas;
    // The summary's lines: first one per answer, then those about the XML of the accepted keys.
    // Salvo::linha indexes into this list, so lines may be replaced or appended but not inserted
    // or removed.
    QStringList linhas;
    QList<NotaRecebida> notas;
    // The consultation that looked for the released XML (none: not asked).
    std::optional<std::pair<TResultadoDistribuicao, TRegistroDaConsulta>> consulta;
    // The one note released to load, when exactly one was accepted.
    QString chave, xml;
    struct Salvo
    {
        QString chave, xml, arquivo;
        // Position in `linhas` of this key's "XML baixado" line, which the text returned by
        // AoSalvarXml replaces.
        qsizetype linha;
    };
    QList<Salvo> salvos;
};

} // namespace

PainelSefaz::PainelSefaz(shell::IContextoDoMenu &contexto, QWidget *parent) : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"pnlSefaz"_s);
    // A default for hosts that set nothing. setConfiguracaoDeLeitura replaces the whole struct,
    // this path included, so a host calling it has to supply PathSchemas itself.
    m_leitura.PathSchemas = dfe::PastaSchemasDoPrograma();
    montar();
}

PainelSefaz::~PainelSefaz() = default;

void PainelSefaz::montar()
{
    auto *v = new QVBoxLayout(this);
    lblSefazTitulo = new QLabel(u"NF-e pendentes de manifestação na SEFAZ"_s, this);
    lblSefazTitulo->setObjectName(u"lblSefazTitulo"_s);
    v->addWidget(lblSefazTitulo);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(u"Consulta"_s, this));
    edtUltNSUSefaz = new QLineEdit(this);
    edtUltNSUSefaz->setObjectName(u"edtUltNSUSefaz"_s);
    edtUltNSUSefaz->setReadOnly(true);
    edtUltNSUSefaz->setEnabled(false);
    edtUltNSUSefaz->setText(u"Completa"_s);
    linha->addWidget(edtUltNSUSefaz);
    btnConsultarSefaz = new QPushButton(u"Consultar pendentes"_s, this);
    btnConsultarSefaz->setObjectName(u"btnConsultarSefaz"_s);
    linha->addWidget(btnConsultarSefaz);
    cbManifestoSefaz = new QComboBox(this);
    cbManifestoSefaz->setObjectName(u"cbManifestoSefaz"_s);
    // ManifestarMarcadas casts the chosen index straight to TipoDeManifesto, so these items must
    // keep the enum's numeric order.
    cbManifestoSefaz->addItems({u"Ciência da operação"_s, u"Confirmação da operação"_s,
                                u"Desconhecimento da operação"_s, u"Operação não realizada"_s});
    linha->addWidget(cbManifestoSefaz);
    m_rotuloDaJustificativa = new QLabel(u"Justificativa para desconhecimento/operação não realizada"_s, this);
    m_rotuloDaJustificativa->setObjectName(u"lblJustificativaSefaz"_s);
    linha->addWidget(m_rotuloDaJustificativa);
    edtJustificativaSefaz = new QLineEdit(this);
    edtJustificativaSefaz->setObjectName(u"edtJustificativaSefaz"_s);
    m_rotuloDaJustificativa->setBuddy(edtJustificativaSefaz);
    edtJustificativaSefaz->setPlaceholderText(u"Justificativa (operação não realizada ou desconhecimento)"_s);
    edtJustificativaSefaz->setMaxLength(255);
    linha->addWidget(edtJustificativaSefaz, 1);
    btnManifestarSefaz = new QPushButton(u"Manifestar marcadas"_s, this);
    btnManifestarSefaz->setObjectName(u"btnManifestarSefaz"_s);
    linha->addWidget(btnManifestarSefaz);
    btnCarregarSefaz = new QPushButton(u"Carregar nota escolhida"_s, this);
    btnCarregarSefaz->setObjectName(u"btnCarregarSefaz"_s);
    linha->addWidget(btnCarregarSefaz);
    // Inside a QDialog a push button is auto-default, and Enter in the justification field could
    // then press one of these and start an exchange.
    for (QPushButton *b : {btnConsultarSefaz, btnManifestarSefaz, btnCarregarSefaz})
        b->setAutoDefault(false);
    v->addLayout(linha);
    pgRetorno = new QTabWidget(this);
    pgRetorno->setObjectName(u"pgRetorno"_s);
    auto *pendencias = new QWidget(pgRetorno);
    auto *vp = new QVBoxLayout(pendencias);
    vp->setContentsMargins(0, 0, 0, 0);
    lblRetornoSefaz = new QLabel(pendencias);
    lblRetornoSefaz->setObjectName(u"lblRetornoSefaz"_s);
    lblRetornoSefaz->setWordWrap(true);
    vp->addWidget(lblRetornoSefaz);
    vp->addWidget(legendaDeCores(pendencias));
    pgRetorno->addTab(pendencias, u"Pendências SEFAZ"_s);
    memoRetornoWS = new QPlainTextEdit(pgRetorno);
    memoRetornoWS->setObjectName(u"memoRetornoWS"_s);
    memoRetornoWS->setReadOnly(true);
    pgRetorno->addTab(memoRetornoWS, u"Retorno WS"_s);
    v->addWidget(pgRetorno, 1);

    // Starts with no rows; mostrarNotas creates the items. Colunas is the enumerator after the
    // last column and so gives the count, 12.
    grdSefaz = new QTableWidget(0, Colunas, pendencias);
    grdSefaz->setObjectName(u"grdSefaz"_s);
    grdSefaz->setHorizontalHeaderLabels({u"Ok"_s, u"Emissão"_s, u"Fornecedor"_s, u"Valor"_s, u"Manifestação"_s,
                                         u"Chave"_s, u"XML"_s, u"NSU"_s, u"Local"_s, u"Req"_s, u"Status"_s,
                                         u"Tipo"_s});
    // One width per column in the order of Coluna. A column added to the enum needs an entry here,
    // in the header labels above and in the cells of mostrarNotas, since the loops run up to
    // Colunas.
    const int larguras[] = {34, 90, 220, 80, 140, 260, 35, 90, 40, 55, 60, 80};
    for (int c = 0; c < Colunas; ++c)
        grdSefaz->setColumnWidth(c, larguras[c]);
    // Hidden until setLocalizador receives a function that can fill them.
    for (int c : {Local, Req, StatusLocal, Tipo})
        grdSefaz->setColumnHidden(c, true);
    grdSefaz->setItemDelegateForColumn(Ok, new MarcaNoMeio(grdSefaz));
    grdSefaz->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSefaz->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSefaz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vp->addWidget(grdSefaz, 1);

    connect(btnConsultarSefaz, &QPushButton::clicked, this, [this] { ConsultarPendentes(); });
    connect(btnManifestarSefaz, &QPushButton::clicked, this, [this] { ManifestarMarcadas(); });
    connect(btnCarregarSefaz, &QPushButton::clicked, this, [this] { CarregarNotaEscolhida(); });
    // The mark is switched here and not by the item, which mostrarMarca makes not user-checkable.
    connect(grdSefaz, &QTableWidget::cellClicked, this, [this](int l, int c) {
        if (c == Ok)
            alternarMarca(l);
    });
    connect(grdSefaz, &QTableWidget::cellDoubleClicked, this, [this](int, int c) {
        // Quick clicks on the check box are meant for the mark and must not open a note.
        if (c == Ok)
            return;
        if (AoAbrirPendente)
            AoAbrirPendente();
        else
            CarregarNotaEscolhida();
    });
    // Comes last because setUso touches the justification label and field, which have to exist by
    // then.
    setUso(m_uso);
}

void PainelSefaz::setUso(Uso uso)
{
    m_uso = uso;
    // The import asks the justification when it manifests.
    const bool campo = uso == Uso::Manifesto;
    m_rotuloDaJustificativa->setVisible(campo);
    edtJustificativaSefaz->setVisible(campo);
}

// Counts m_notas, so the caller must store the new list before asking for the text. Both end
// lambdas do so.
QString PainelSefaz::resumoDaConsulta(const TResultadoDistribuicao &d, const TRegistroDaConsulta &registro) const
{
    if (m_uso == Uso::Importacao)
        return u"Pendentes na SEFAZ: "_s + QString::number(m_notas.size());
    return TManifestoDoDestinatario::ResumoDaConsulta(d, registro, m_notas.size());
}

// Tells "no justification" from "given up": an empty string lets the run go on, nullopt stops it
// before anything is sent. The manifest screen's text passes through JustificativaDoManifesto for
// each of the events, while the import returns early with an empty string for ciência and
// confirmação, without opening a box.
std::optional<QString> PainelSefaz::justificativa(TipoDeManifesto tipo)
{
    if (m_uso == Uso::Manifesto)
        return JustificativaDoManifesto(tipo, edtJustificativaSefaz->text());
    if (tipo != TipoDeManifesto::NaoRealizada && tipo != TipoDeManifesto::Desconhecimento)
        return QString();
    QInputDialog d(this);
    d.setObjectName(u"Manifestacao"_s);
    d.setWindowTitle(u"Manifestacao"_s);
    d.setLabelText(tipo == TipoDeManifesto::NaoRealizada ? u"Informe a justificativa da operacao nao realizada:"_s
                                                         : u"Justificativa opcional para desconhecimento:"_s);
    d.setTextValue(QString());
    // Given up: nothing goes to the SEFAZ.
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // A text that breaks the rules raises vx::Error, which ManifestarChaves catches and shows
    // while the panel is still idle.
    return JustificativaDoManifesto(tipo, d.textValue());
}

// An empty function hides the receipt columns and restores the short key title, but leaves the
// columns in the visual order they have.
void PainelSefaz::setLocalizador(Localizador localizador)
{
    m_localizador = std::move(localizador);
    const bool mostrar = bool(m_localizador);
    for (int c : {Local, Req, StatusLocal, Tipo})
        grdSefaz->setColumnHidden(c, !mostrar);
    // The manifest screen names the key as its receipts grid does.
    grdSefaz->horizontalHeaderItem(Chave)->setText(mostrar ? u"Chave NFe"_s : u"Chave"_s);
    if (!mostrar)
        return;
    // Shown as the manifest screen reads them: the receipt first, the
    // distribution's number and kind, then the note.
    QHeaderView *h = grdSefaz->horizontalHeader();
    // Lists logical columns in the order they are to be seen, and must name each of the 12 once.
    // Only the visual order changes: item(l, Chave) and the other uses of Coluna keep working.
    const int ordem[] = {Ok, Local, Req, StatusLocal, Nsu, Tipo, Emissao, Fornecedor, Valor, Manifestacao, Chave, Xml};
    for (int visual = 0; visual < int(std::size(ordem)); ++visual)
        h->moveSection(h->visualIndex(ordem[visual]), visual);
    // Notes may already be on the grid, with these cells still blank.
    AtualizarRecebimentosLocais();
}

// Needs the items to exist, so mostrarNotas calls it only after creating the rows. It changes the
// texts of three columns and leaves marks, colours and the current row alone.
void PainelSefaz::AtualizarRecebimentosLocais()
{
    if (!m_localizador)
        return;
    for (int l = 0; l < m_notas.size() && l < grdSefaz->rowCount(); ++l) {
        std::optional<RecebimentoDaNota> r;
        try {
            r = m_localizador(m_notas.at(l).Chave);
        } catch (const Error &e) {
            // Stops at the first failure, so that a lookup that fails for each row shows one
            // message and not one per note. The rows from this one on keep the texts they had.
            MensagemDoErro(e);
            return;
        }
        grdSefaz->item(l, Local)->setText(r ? u"S"_s : u"N"_s);
        grdSefaz->item(l, Req)->setText(r ? QString::number(r->nrreq) : QString());
        grdSefaz->item(l, StatusLocal)->setText(r ? r->status : QString());
    }
}

void PainelSefaz::setComponente(std::shared_ptr<TVIVoNFe> componente) { m_componente = std::move(componente); }

// Configures the component on first use and keeps it for later exchanges. After
// setComponente(nullptr) the next exchange configures a new one. The configuring can raise
// vx::Error, so callers ask for it inside a try and before setting the panel busy.
std::shared_ptr<TVIVoNFe> PainelSefaz::componente()
{
    if (!m_componente)
        m_componente = ComponenteConfigurado(m_contexto, m_contexto.EmpresaAtual(), TpcnModeloDF::moNFe);
    return m_componente;
}

// Disabled buttons are not enough, since hosts also call the public methods from menus;
// ConsultarPendentes and ManifestarChaves therefore test m_ocupado themselves. An empty text
// leaves the status label as it is.
void PainelSefaz::ocupar(bool ocupado, const QString &texto)
{
    m_ocupado = ocupado;
    for (QPushButton *b : {btnConsultarSefaz, btnManifestarSefaz, btnCarregarSefaz})
        b->setEnabled(!ocupado);
    if (!texto.isEmpty())
        lblRetornoSefaz->setText(texto);
}

void PainelSefaz::alternarMarca(int linha)
{
    if (linha < 0 || linha >= m_notas.size()) {
        MensagemOK(u"Selecione uma NF-e retornada pela SEFAZ."_s);
        return;
    }
    // The key, not the row number, is stored, so the mark stays with its note when a new list puts
    // it in another row.
    const QString chave = m_notas.at(linha).Chave;
    if (m_marcadas.contains(chave))
        m_marcadas.removeAll(chave);
    else
        m_marcadas << chave;
    mostrarMarca(linha);
}

void PainelSefaz::mostrarMarca(int linha)
{
    // A check box, ticked when the row is marked; the click on the cell
    // switches it (the item itself takes no clicks, so one click is one switch).
    QTableWidgetItem *it = grdSefaz->item(linha, Ok);
    // Clears the "S" or "N" that mostrarNotas put in the cell, which would otherwise be painted
    // beside the box.
    it->setText(QString());
    it->setData(Qt::CheckStateRole, m_marcadas.contains(m_notas.at(linha).Chave) ? Qt::Checked : Qt::Unchecked);
    it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
}

// Tries three sources in turn and returns an empty list when none gives a key. Walking m_notas
// gives the keys in grid order and leaves out marks whose note is no longer listed: with A and B
// marked and only B on the grid, the result is B.
QStringList PainelSefaz::ChavesMarcadas() const
{
    QStringList out;
    for (const NotaRecebida &n : m_notas)
        if (m_marcadas.contains(n.Chave))
            out << n.Chave;
    if (out.isEmpty()) {
        const int l = grdSefaz->currentRow();
        if (l >= 0 && l < m_notas.size())
            out << m_notas.at(l).Chave;
    }
    if (out.isEmpty() && m_notas.isEmpty() && ChaveDoHost) {
        const QString chave = vx::TextFold::digitsOnly(ChaveDoHost().trimmed());
        // An NF-e access key has 44 digits; text of another length from the host is dropped, and
        // the caller then reports that nothing is marked.
        if (chave.size() == 44)
            out << chave;
    }
    return out;
}

// Rebuilds the items from m_notas. Rows are matched to notes by position alone, here and in the
// methods that read the current row, so the grid must not be sorted by itself.
void PainelSefaz::mostrarNotas()
{
    grdSefaz->setRowCount(int(m_notas.size()));
    for (int l = 0; l < m_notas.size(); ++l) {
        const NotaRecebida &n = m_notas.at(l);
        // One text per column, in the order of Coluna. The three empty ones are Local, Req and
        // StatusLocal, filled at the end by AtualizarRecebimentosLocais.
        const QStringList celulas{m_marcadas.contains(n.Chave) ? u"S"_s : u"N"_s,
                                  n.Emissao.isValid() ? n.Emissao.toString(u"dd/MM/yyyy"_s) : QString(),
                                  n.Fornecedor,
                                  n.Valor.toString(2),
                                  n.Evento,
                                  n.Chave,
                                  n.XmlDisponivel() ? u"S"_s : u"N"_s,
                                  n.NSU,
                                  QString(),
                                  QString(),
                                  QString(),
                                  u"NF-e"_s};
        const QColor cor = CorDoEvento(n.Evento);
        for (int c = 0; c < Colunas; ++c) {
            auto *it = new QTableWidgetItem(celulas.at(c));
            if (cor.isValid()) {
                it->setBackground(cor);
                // The row colours are light, so the text is set to black instead of following a
                // palette that may have light text.
                it->setForeground(Qt::black);
            }
            // The table takes ownership of the item and deletes the one that was in the cell.
            grdSefaz->setItem(l, c, it);
        }
        mostrarMarca(l);
    }
    AtualizarRecebimentosLocais();
    // Gives CarregarNotaEscolhida and the fallback of ChavesMarcadas a row to work on at once. A
    // current row that already exists is kept.
    if (!m_notas.isEmpty() && grdSefaz->currentRow() < 0)
        grdSefaz->setCurrentCell(0, Chave);
}

// Returns as soon as the task is started; the outcome arrives in the end lambda and is announced
// by trabalhoConcluido. When the panel is busy or the component cannot be configured, no task
// starts and the signal is not sent.
void PainelSefaz::ConsultarPendentes()
{
    if (m_ocupado)
        return;
    const int cdemp = m_contexto.EmpresaAtual().CDEMP();
    std::shared_ptr<TVIVoNFe> comp;
    try {
        // Asked for before ocupar(true): an error here returns directly, and the buttons would
        // otherwise stay disabled.
        comp = componente();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    ocupar(true, u"Consultando pendentes na SEFAZ..."_s);
    // The answers shown are this consultation's, or none when it fails.
    memoRetornoWS->clear();
    // The company, the connection data and the clock are read from the context here, so that the
    // worker does not touch it. Only a pointer to the clock is taken, so the clock must outlive
    // the run.
    const TVendrixDbConnectionInfo info = m_contexto.DM().Conexao().info();
    const Clock *relogio = &m_contexto.Relogio();
    auto resultado = std::make_shared<ResultadoDaConsulta>();
    dfe::TTarefaDFe::Iniciar(
        this, *comp,
        [comp, info, relogio, cdemp, resultado] {
            // A connection of this worker's own: the screen's stays on its thread.
            Session s(info);
            s.open();
            TManifestoDoDestinatario m(s, *comp, *relogio);
            resultado->distribuicao = m.Consultar(cdemp, &resultado->registro);
            // The pending notes are read even when Consultar was refused for the hour, so the grid
            // is refreshed whether or not a page was asked for.
            resultado->notas = m.Pendentes(cdemp);
            // Only a page asked now has an answer to show: the component
            // still holds the last one of an earlier consultation.
            if (resultado->distribuicao.paginas > 0)
                resultado->retornoWS = comp->WebServices().DistribuicaoDFe.RetWS();
        },
        [this](const QString &texto) { lblRetornoSefaz->setText(texto); },
        [this, resultado](std::exception_ptr falha) {
            // Released first, on success and on failure alike, so that a host reacting to
            // trabalhoConcluido can start another exchange.
            ocupar(false);
            if (falha) {
                // On failure m_notas and the grid stay as they were, while the raw-answer box
                // remains empty since the start of the run.
                lblRetornoSefaz->setText(dfe::TTarefaDFe::Mensagem(falha));
                MensagemOK(dfe::TTarefaDFe::Mensagem(falha));
            } else {
                m_notas = resultado->notas;
                mostrarNotas();
                memoRetornoWS->setPlainText(resultado->retornoWS);
                pgRetorno->setCurrentIndex(0);
                mostrarAlcance(edtUltNSUSefaz, resultado->distribuicao);
                lblRetornoSefaz->setText(resumoDaConsulta(resultado->distribuicao, resultado->registro));
            }
            // Sent for both outcomes, after the panel shows the result, so a host waiting for the
            // end does not hang on a failure.
            Q_EMIT trabalhoConcluido();
        });
}

// A combo with nothing selected has index -1, which max turns into 0, the first event.
void PainelSefaz::ManifestarMarcadas() { Manifestar(TipoDeManifesto(std::max(0, cbManifestoSefaz->currentIndex()))); }

void PainelSefaz::Manifestar(TipoDeManifesto tipo) { ManifestarChaves(tipo, ChavesMarcadas()); }

// Runs in three stages: checks and the justification on the screen's thread, then the worker that
// sends the events and looks for the released XML, then the end lambda that updates the panel and
// calls the host. The early returns, for a busy panel, no keys, a cancelled box or an error, send
// nothing and emit no signal.
void PainelSefaz::ManifestarChaves(TipoDeManifesto tipo, const QStringList &chaves)
{
    if (m_ocupado)
        return;
    if (chaves.isEmpty()) {
        MensagemOK(u"Marque pelo menos uma NF-e na grade da SEFAZ."_s);
        return;
    }
    QString justificativa;
    std::shared_ptr<TVIVoNFe> comp;
    try {
        // Asked before the component is configured and before the panel turns busy, so giving up
        // leaves the panel as it was.
        const std::optional<QString> dada = this->justificativa(tipo);
        if (!dada)
            return;
        justificativa = *dada;
        comp = componente();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    ocupar(true, u"Enviando a manifestação à SEFAZ..."_s);
    // The run's own answers go in the raw-answer box, and its own summary:
    // a run that fails leaves neither of the one before.
    memoRetornoWS->clear();
    Q_EMIT manifestoResumido(QString());
    const TVendrixDbConnectionInfo info = m_contexto.DM().Conexao().info();
    const Clock *relogio = &m_contexto.Relogio();
    const int cdemp = m_contexto.EmpresaAtual().CDEMP();
    const QString cnpj = m_contexto.EmpresaAtual().CNPJEMP();
    // A copy for the worker, as setConfiguracaoDeLeitura may replace m_leitura during the run.
    const TConfiguracaoNotasFiscais leitura = m_leitura;
    auto r = std::make_shared<ResultadoDaManifestacao>();
    dfe::TTarefaDFe::Iniciar(
        this, *comp,
        [comp, info, relogio, cdemp, cnpj, chaves, tipo, justificativa, leitura, r] {
            Session s(info);
            s.open();
            TManifestoDoDestinatario m(s, *comp, *relogio);
            r->respostas = m.Manifestar(cdemp, chaves, tipo, justificativa);
            QStringList aceitas;
            for (const ResultadoDoManifesto &x : r->respostas) {
                r->linhas << x.Linha();
                if (x.Aceito())
                    aceitas << x.Chave;
            }
            // Only these two events are followed by a new query. For the other two `consulta`
            // stays empty, and the end lambda picks its status text by that.
            const bool baixar = tipo == TipoDeManifesto::Ciencia || tipo == TipoDeManifesto::Confirmacao;
            if (baixar && !aceitas.isEmpty()) {
                // The authority releases the full XML after these events: the
                // distribution is asked again (or says when it may be).
                TRegistroDaConsulta registro;
                const TResultadoDistribuicao d = m.Consultar(cdemp, &registro);
                r->consulta.emplace(d, registro);
                const QList<NotaRecebida> todas = m.Recebidas(cdemp);
                QStringList salvas;
                for (const QString &k : aceitas) {
                    const auto n = std::find_if(todas.begin(), todas.end(),
                                                [&](const NotaRecebida &x) { return x.Chave == k; });
                    if (n != todas.end() && n->XmlDisponivel()) {
                        QString arquivo;
                        try {
                            arquivo = TManifestoDoDestinatario::SalvarXml(cnpj, k, n->XML, leitura);
                        } catch (const Error &e) {
                            // The event stays registered; only this XML is not trusted.
                            r->linhas << k + u": XML recusado: "_s + e.message();
                            // The key is not added to `salvas`, so it neither reaches AoSalvarXml
                            // nor counts as the one note to load.
                            continue;
                        }
                        // The size is taken before the next line is appended and is thus that
                        // line's index: with two answers already in `linhas`, the first saved note
                        // gets 2.
                        r->salvos << ResultadoDaManifestacao::Salvo{k, n->XML, arquivo, r->linhas.size()};
                        r->linhas << k + u": XML baixado e salvo em "_s + arquivo;
                        salvas << k;
                        r->xml = n->XML;
                        r->chave = k;
                    } else {
                        r->linhas << k + u": manifesto registrado, mas o XML completo ainda não foi "
                                             u"disponibilizado na distribuição."_s;
                    }
                }
                // An empty `xml` is the sign that no single note is to be loaded. With two saved,
                // xml and chave would hold just the last one, so the text is cleared and the end
                // lambda loads none.
                if (salvas.size() != 1)
                    r->xml.clear();
                // Some accepted notes still lack their XML, and the distribution's message about
                // the next query goes into the summary once for the whole run, not once per key.
                if (salvas.size() < aceitas.size() && d.proximaConsulta.isValid())
                    r->linhas << d.Mensagem();
            }
            // Read after the events and the query, so that the list reflects both. An exception
            // before this point leaves `notas` empty, which is why the failure branch below does
            // not use it.
            r->notas = m.Pendentes(cdemp);
        },
        [this](const QString &texto) { lblRetornoSefaz->setText(texto); },
        [this, r, tipo](std::exception_ptr falha) {
            ocupar(false);
            if (falha) {
                // What the authority accepted before the failure stays
                // registered: those rows show their event, in its colour,
                // until the next consultation.
                try {
                    // Rethrown only to recover its type: ErroDoManifesto carries the answers
                    // accepted before the failure. Other exceptions fall into the empty handler,
                    // since their message is shown just below anyway.
                    std::rethrow_exception(falha);
                } catch (const ErroDoManifesto &e) {
                    for (const ResultadoDoManifesto &x : e.JaAceitos()) {
                        // Without its mark an accepted note is not picked again when the user
                        // repeats the run for the rest.
                        m_marcadas.removeAll(x.Chave);
                        for (NotaRecebida &n : m_notas)
                            if (n.Chave == x.Chave)
                                n.Evento = x.xEvento;
                    }
                    mostrarNotas();
                } catch (...) {
                }
                lblRetornoSefaz->setText(dfe::TTarefaDFe::Mensagem(falha));
                MensagemOK(dfe::TTarefaDFe::Mensagem(falha));
            } else {
                // Keys that were not accepted keep their mark, so they can be sent again if still
                // listed.
                for (const ResultadoDoManifesto &x : r->respostas)
                    if (x.Aceito())
                        m_marcadas.removeAll(x.Chave);
                m_notas = r->notas;
                mostrarNotas();
                if (r->consulta) {
                    mostrarAlcance(edtUltNSUSefaz, r->consulta->first);
                    lblRetornoSefaz->setText(resumoDaConsulta(r->consulta->first, r->consulta->second));
                } else if (m_uso == Uso::Importacao) {
                    lblRetornoSefaz->setText(u"Pendentes na SEFAZ: "_s + QString::number(m_notas.size()));
                } else {
                    lblRetornoSefaz->setText(u"A grade exibe apenas NF-e pendentes de manifestação.\n"
                                             u"Pendentes encontradas: "_s +
                                             QString::number(m_notas.size()));
                }
                // Has to run before the summary is put together, because the text it returns
                // replaces the default line of that key. If the host raises vx::Error, the raw
                // answers, the summary and notasLiberadas are skipped; the grid is already up to
                // date and trabalhoConcluido is still sent.
                if (AoSalvarXml) {
                    try {
                        for (const auto &salvo : r->salvos) {
                            const QString linha = AoSalvarXml(salvo.chave, salvo.xml, salvo.arquivo);
                            if (!linha.isEmpty())
                                r->linhas[salvo.linha] = linha;
                        }
                    } catch (const Error &e) {
                        MensagemDoErro(e);
                        Q_EMIT trabalhoConcluido();
                        return;
                    }
                }
                QStringList retornos;
                // The empty string after each answer puts a blank line between two of them once
                // joined.
                for (const ResultadoDoManifesto &x : r->respostas)
                    retornos << x.RetornoWS << QString();
                memoRetornoWS->setPlainText(retornos.join(u'\n'));
                const QString resumo = TManifestoDoDestinatario::ResumoDoManifesto(tipo, r->respostas, r->linhas);
                // The signals go out before MensagemOK, so the host has the summary and the
                // released keys by the time the message is shown.
                Q_EMIT manifestoResumido(resumo);
                if (tipo == TipoDeManifesto::Ciencia || tipo == TipoDeManifesto::Confirmacao) {
                    QStringList liberadas;
                    for (const ResultadoDoManifesto &x : r->respostas)
                        if (x.Aceito())
                            liberadas << x.Chave;
                    // Lists the accepted keys whether or not their XML arrived in this run, so a
                    // receiver cannot take the XML as already saved.
                    if (!liberadas.isEmpty())
                        Q_EMIT notasLiberadas(liberadas);
                }
                MensagemOK(resumo);
                // The single note is loaded only for a host without AoSalvarXml; one that has it
                // already received the XML above and would otherwise get it twice.
                if (!AoSalvarXml && !r->xml.isEmpty() && AoCarregarNota) {
                    try {
                        AoCarregarNota(r->chave, r->xml);
                    } catch (const Error &e) {
                        MensagemDoErro(e);
                    }
                }
            }
            Q_EMIT trabalhoConcluido();
        });
}

// Works on the current row and ignores the marks. It contacts no service: the XML is the one that
// came with the list.
void PainelSefaz::CarregarNotaEscolhida()
{
    const int l = grdSefaz->currentRow();
    if (l < 0 || l >= m_notas.size()) {
        MensagemOK(u"Selecione uma NF-e retornada pela SEFAZ."_s);
        return;
    }
    const NotaRecebida &n = m_notas.at(l);
    // A row with another schema does not hold the full note, so the user is told to manifest it
    // and consult again.
    if (n.Schema != u"procNFe") {
        MensagemOK(u"Manifeste a NF-e e consulte novamente para baixar o XML completo."_s);
        return;
    }
    if (n.XML.trimmed().isEmpty()) {
        MensagemOK(u"O XML da NF-e selecionada está vazio."_s);
        return;
    }
    try {
        // Checked and saved before the host sees it: when SalvarXml raises, AoCarregarNota is not
        // called and the error is shown. Without a host function the note is still saved.
        TManifestoDoDestinatario::SalvarXml(m_contexto.EmpresaAtual().CNPJEMP(), n.Chave, n.XML, m_leitura);
        if (AoCarregarNota)
            AoCarregarNota(n.Chave, n.XML);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::nfe
