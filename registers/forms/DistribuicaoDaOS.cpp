/*
 * Runs two service-order screens: one assigns technicians to the items of an order, the other
 * closes the items marked under a technician. In the first, Enter loads the order's items and a
 * double click opens the technician dialog, which works on the screen's own m_distribuicao, so its
 * choices are there when the screen saves. In the second, order number, technician and password
 * lead to a list whose items are marked with Space or a double click and then closed together.
 * Each screen lets go of the order it holds in done(). A grid row is also the index into the list
 * behind it, so both must change together.
 */
#include "registers/forms/DistribuicaoDaOS.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/forms/CadastrosDaOS.h"
#include "registers/forms/Controles.h"
#include "registers/forms/ControlesDaOS.h"
#include "registers/forms/Tf_consultaModuloOrdemServico.h"
#include "registers/forms/Tf_ordemServico.h"
#include "registers/service/ConsultasDaOS.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// Return and the keypad's Enter are different keys in Qt; both count, and only on the press, so
// one stroke does not act twice through its release.
bool EhEnter(QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent *>(evento)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

const QString kSomenteNumeros = u"\rInforme somente números!"_s;

} // namespace

// ---- Tf_selecionarTecnico ----

Tf_selecionarTecnico::Tf_selecionarTecnico(shell::IContextoDoMenu &contexto, DistribuicaoDeServicos &distribuicao,
                                           QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_distribuicao(distribuicao)
{
    setObjectName(u"f_selecionarTecnico"_s);
    setWindowTitle(u"Selecionar Técnico"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    lbNumOs = new QLabel(this);
    lbNumOs->setObjectName(u"lbNumOs"_s);
    campos->addRow(u"Num. OS"_s, lbNumOs);
    lbItem = new QLabel(this);
    lbItem->setObjectName(u"lbItem"_s);
    campos->addRow(u"Item"_s, lbItem);
    sgTecnico = GradeDaOS(this, "sgTecnico", {u"Código"_s, u"Técnico"_s});
    raiz->addWidget(sgTecnico, 1);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btMais = BotaoDaBarra(this, botoes, "btMais", u"+"_s);
    btMenos = BotaoDaBarra(this, botoes, "btMenos", u"-"_s);
    btSalvar = BotaoDaBarra(this, botoes, "btSalvar", u"&Salvar"_s);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", u"&Fechar"_s);
    connect(btMais, &QPushButton::clicked, this, &Tf_selecionarTecnico::btMaisClick);
    connect(btMenos, &QPushButton::clicked, this, &Tf_selecionarTecnico::btMenosClick);
    connect(btSalvar, &QPushButton::clicked, this, &Tf_selecionarTecnico::btSalvarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// To be called before exec(): it sets the item that "-" and "Salvar" act on and fills m_tecnicos
// and the grid in the same order, so that row k shows m_tecnicos[k].
void Tf_selecionarTecnico::setDadosItemOs(const TDadosItemOS &item)
{
    m_item = item;
    lbNumOs->setText(QString::number(item.getCdOs()));
    lbItem->setText(item.getDescricaoItem());
    m_tecnicos = m_distribuicao.TecnicosDoItem(item);
    sgTecnico->setRowCount(0);
    for (const TecnicoDoItem &t : m_tecnicos) {
        const int r = sgTecnico->rowCount();
        sgTecnico->insertRow(r);
        sgTecnico->setItem(r, 0, new QTableWidgetItem(QString::number(t.cdTecnico)));
        sgTecnico->setItem(r, 1, new QTableWidgetItem(t.nome));
    }
}

// Adds to the dialog's list only; the item gets the technician when "Salvar" passes the whole list
// to EscolherTecnicos. A code for which Tecnico finds nothing changes nothing.
void Tf_selecionarTecnico::AdicionarTecnico(int autocod)
{
    const std::optional<TecnicoDoItem> t = m_distribuicao.Tecnico(autocod);
    if (!t)
        return;
    // One row per technician: a second row of one would keep him listed
    // after "-" has taken him off the item.
    for (qsizetype k = 0; k < m_tecnicos.size(); ++k)
        if (m_tecnicos[k].cdTecnico == t->cdTecnico) {
            // The technician already listed is selected instead, so the user sees where he is.
            sgTecnico->setCurrentCell(int(k), 0);
            return;
        }
    m_tecnicos.append(*t);
    const int r = sgTecnico->rowCount();
    sgTecnico->insertRow(r);
    sgTecnico->setItem(r, 0, new QTableWidgetItem(QString::number(t->cdTecnico)));
    sgTecnico->setItem(r, 1, new QTableWidgetItem(t->nome));
}

void Tf_selecionarTecnico::btMaisClick()
{
    const int c = ConsultarNoModulo(m_contexto, this, ConsultasDoModulo::Tecnicos(), u"Tf_tecnico"_s);
    // Zero or less counts as nothing chosen.
    if (c > 0)
        AdicionarTecnico(c);
}

void Tf_selecionarTecnico::btMenosClick()
{
    const int r = sgTecnico->currentRow();
    // currentRow() is -1 when no row is current; the upper bound keeps takeAt inside the list.
    if (r < 0 || r >= m_tecnicos.size()) {
        MensagemOK(u"Selecionar Técnico para Excluir..."_s);
        return;
    }
    if (!MensagemSimNao(u"Confirma Exclusão este Procedimento?"_s))
        return;
    // Taken out as a copy because his code is still needed after he has left the list.
    const TecnicoDoItem t = m_tecnicos.takeAt(r);
    sgTecnico->removeRow(r);
    // Unlike "+", the removal goes to m_distribuicao at once: leaving with "Fechar" afterwards
    // does not put the technician back in this dialog.
    m_distribuicao.RemoverTecnico(m_item, t.cdTecnico);
}

void Tf_selecionarTecnico::btSalvarClick()
{
    try {
        m_distribuicao.EscolherTecnicos(m_item, m_tecnicos);
    } catch (const Error &e) {
        MensagemOK(e.message());
        sgTecnico->setFocus();
        // A refusal leaves the dialog open with its list as it was, so the user can correct it and
        // save again; accept() is reached only when the choice was taken.
        return;
    }
    accept();
}

// ---- Tf_distribuicaoServico ----

Tf_distribuicaoServico::Tf_distribuicaoServico(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto),
      m_distribuicao(contexto.DM().Conexao(), SessaoDoTerminal(contexto), contexto.ConfigAtual().CDSTATUSMANUTENCAO())
{
    setObjectName(u"f_distribuicaoServico"_s);
    setWindowTitle(u"Cadastro de Distribuição de Serviço"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    edNumOs = CaixaDoCadastro(this, "edNumOs", 10);
    ui::TeclasDaTela::de(this).somenteDigitos(edNumOs, kSomenteNumeros);
    // The keys, and a text pasted or dropped, are taken only when digits; the
    // box holds to digits also a paste made by its owner's code.
    edNumOs->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), edNumOs));
    // Qt asks the filter installed last on an object first, so eventFilter sees Enter before the
    // filters put on the box earlier.
    edNumOs->installEventFilter(this);
    campos->addRow(u"Num. OS"_s, edNumOs);
    sgItens = GradeDaOS(this, "sgItens", {u"Itens"_s});
    raiz->addWidget(sgItens, 1);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btSalvar = BotaoDaBarra(this, botoes, "btSalvar", u"&Salvar"_s);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", u"&Fechar"_s);
    connect(btSalvar, &QPushButton::clicked, this, &Tf_distribuicaoServico::btSalvarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(sgItens, &QTableWidget::cellDoubleClicked, this, [this](int linha) { EscolherTecnicos(linha); });
}

Tf_distribuicaoServico::~Tf_distribuicaoServico()
{
    // Done in this body because m_distribuicao and m_itens still exist here; by the time QDialog
    // destroys the child widgets they are gone.
    DesligarDoFormulario(this);
}

void Tf_distribuicaoServico::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // m_aberta lets the opening work run once: showing the screen again must not clear the session
    // under an order already entered.
    if (!ui::AberturaDaJanela(evento) || m_aberta)
        return;
    m_aberta = true;
    if (m_contexto.ConfigAtual().CDSTATUSMANUTENCAO() == 0) {
        MensagemOK(u"Status Manutenção está sem configuração.."_s);
        // The closing waits for the event loop, since the dialog is still in the middle of being
        // shown. Nothing has been entered yet, so done() runs with m_cdOs at 0 and no items.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    try {
        m_distribuicao.LimparSessao();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    edNumOs->setFocus();
}

// QDialog brings "Fechar", Esc and the window's close button here, which makes it the one place to
// let go of the order. A failure is shown, but the screen closes all the same.
void Tf_distribuicaoServico::done(int resultado)
{
    try {
        m_distribuicao.Fechar(m_cdOs, m_itens);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    QDialog::done(resultado);
}

bool Tf_distribuicaoServico::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edNumOs && EhEnter(evento)) {
        EntrarOS();
        // Consumed, so Enter does not travel on to the dialog, where it could press a default
        // button.
        return true;
    }
    // Only Enter enters an order. A number typed and left without it (Tab, a
    // click) gives the box back the number of the order shown; not when a
    // window takes the focus (a message over the box).
    if (objeto == edNumOs && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // With order 120 listed, typing 125 and pressing Tab puts 120 back. While a message box is
        // in front the 125 stays, so a refused number can still be read and corrected.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            VoltarAoNumeroMostrado();
    }
    // The focus loss is passed on, not consumed: the box must still handle it itself.
    return QDialog::eventFilter(objeto, evento);
}

// The box never names an order other than the one the grid lists, saves
// and closes.
void Tf_distribuicaoServico::VoltarAoNumeroMostrado()
{
    // Before an order is entered m_cdOs is 0 and the typed text is left alone. The comparison is
    // on text, so "0120" also becomes "120".
    if (m_cdOs > 0 && edNumOs->text() != QString::number(m_cdOs))
        edNumOs->setText(QString::number(m_cdOs));
}

void Tf_distribuicaoServico::EntrarOS()
{
    try {
        // A number refused lets go of nothing: the order shown stays held, so
        // a technician chosen for its items still reaches it on a save.
        const int cdOs = NumeroDaOSCadastrada(m_contexto.DM().Conexao(), edNumOs->text());
        // Enter again on the order entered (a second Enter, or the number
        // typed back) keeps the technicians chosen and taken off as they
        // stand, to be saved or closed; the choices of another order shown
        // before end as the screen's closing ends them.
        const QList<ItemDaDistribuicao> listados = cdOs == m_cdOs ? m_itens : QList<ItemDaDistribuicao>();
        // Going from 120 to 125 closes 120 first and sets m_cdOs to 0 at once, so that a failure
        // in Entrar is seen below as no order held. If Fechar itself fails, m_cdOs is still 120
        // and its items stay listed. On the first entry m_cdOs is 0 and there is nothing to close.
        if (m_cdOs > 0 && cdOs != m_cdOs) {
            m_distribuicao.Fechar(m_cdOs, m_itens);
            m_cdOs = 0;
        }
        m_itens = m_distribuicao.Entrar(edNumOs->text(), listados);
        // Set only after Entrar has succeeded, so m_cdOs and m_itens name the same order. An order
        // without items is held too, and done() closes it like the others.
        m_cdOs = cdOs;
    } catch (const Error &e) {
        if (m_cdOs == 0) {
            // Let go of and not entered: no item is shown that a save would drop.
            m_itens.clear();
            sgItens->setRowCount(0);
        }
        MensagemOK(e.message());
        edNumOs->setFocus();
        return;
    }
    // Rebuilt from nothing even for the same order, because m_itens has just been replaced and the
    // rows must follow its new order.
    sgItens->setRowCount(0);
    for (const ItemDaDistribuicao &i : m_itens) {
        const int r = sgItens->rowCount();
        sgItens->insertRow(r);
        sgItens->setItem(r, 0, new QTableWidgetItem(i.deitem));
    }
    if (m_itens.isEmpty())
        MensagemOK(u"Verificar Serviço da OS!!!"_s);
    else
        sgItens->setCurrentCell(0, 0);
}

void Tf_distribuicaoServico::EscolherTecnicos(int linha)
{
    // The row is checked against m_itens, which the next lines index.
    if (linha < 0 || linha >= m_itens.size())
        return;
    Tf_selecionarTecnico dialogo(m_contexto, m_distribuicao, this);
    dialogo.setDadosItemOs(m_itens[linha].dados());
    // The result is not needed: what the dialog saved or removed is already in m_distribuicao,
    // which it holds by reference.
    dialogo.exec();
}

void Tf_distribuicaoServico::btSalvarClick()
{
    // Without an order entered there is nothing to save, and the button does nothing.
    if (m_cdOs <= 0)
        return;
    // Saved by the key with another number typed and not entered: the order
    // listed is the one saved, and the box says so.
    VoltarAoNumeroMostrado();
    QStringList semTecnico;
    try {
        semTecnico = m_distribuicao.Salvar(m_itens);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The names returned are put into a message after the save; the screen stays open, so the user
    // can give those items a technician and save again.
    if (!semTecnico.isEmpty())
        MensagemOK(MensagemDeItensSemTecnico(semTecnico));
}

// ---- Tf_finalizarOrdemServico ----

Tf_finalizarOrdemServico::Tf_finalizarOrdemServico(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto),
      m_fechamento(contexto.DM().Conexao(), SessaoDoTerminal(contexto), contexto.Tentativas(),
                   contexto.ConfigAtual().CDSTATUSMANUTENCAO(), contexto.ConfigAtual().CDSTATUSFINALIZADO())
{
    setObjectName(u"f_finalizarOrdemServico"_s);
    setWindowTitle(u"Fechamento do Serviço"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    edNumOs = CaixaDoCadastro(this, "edNumOs", 10);
    campos->addRow(u"Num.:OS"_s, edNumOs);
    auto *tecnico = new QHBoxLayout;
    edTecnico = CaixaDoCadastro(this, "edTecnico", 10);
    // Enter in this box searches for the items instead of moving on; see eventFilter.
    edTecnico->installEventFilter(this);
    tecnico->addWidget(edTecnico);
    btF2 = BotaoDaBarra(this, tecnico, "btF2", u"F2"_s);
    lbTecnico = new QLabel(this);
    lbTecnico->setObjectName(u"lbTecnico"_s);
    tecnico->addWidget(lbTecnico, 1);
    campos->addRow(u"Técnico "_s, tecnico);
    // The untitled first column holds the "*" of the marked items.
    sgItens = GradeDaOS(this, "sgItens", {u""_s, u"Item"_s});
    // The grid's keys come through eventFilter so that Space can mark a row.
    sgItens->installEventFilter(this);
    raiz->addWidget(sgItens, 1);
    auto *legenda = new QLabel(u"*  marcados para baixa (ESPAÇO)"_s, this);
    raiz->addWidget(legenda);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btFecharItens = BotaoDaBarra(this, botoes, "btFecharItens", u"Fechar Item(ns) Selecionado(s)"_s);
    // The screen takes digits only; Enter moves on from the order number and
    // finds the technician's items in his box.
    ui::TeclasDaTela::de(this)
        .somenteDigitos(edNumOs, u"\rInforme somente números!"_s)
        .somenteDigitos(edTecnico, u"\rInforme somente números!"_s)
        .enterAvanca({edNumOs})
        .enterPassa({btF2});
    // The button shares BuscarItens with Enter in the technician box, but reaches it with that box
    // empty too, and then the lookup opens.
    connect(btF2, &QPushButton::clicked, this, &Tf_finalizarOrdemServico::BuscarItens);
    connect(btFecharItens, &QPushButton::clicked, this, &Tf_finalizarOrdemServico::btFecharItensClick);
    connect(sgItens, &QTableWidget::cellDoubleClicked, this, [this](int linha) { Marcar(linha); });
    connect(sgItens->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { AlternaTituloEmNegrito(sgItens, coluna); });
}

Tf_finalizarOrdemServico::~Tf_finalizarOrdemServico()
{
    DesligarDoFormulario(this);
}

void Tf_finalizarOrdemServico::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || m_aberta)
        return;
    // Set before the session is cleared, so a failure there is told once and not again on a later
    // showing.
    m_aberta = true;
    try {
        m_fechamento.LimparSessao();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    edNumOs->setFocus();
}

void Tf_finalizarOrdemServico::done(int resultado)
{
    try {
        // Only items still listed are discarded: after a successful closing m_itens is empty and
        // this step is passed over.
        if (m_cdOs > 0 && !m_itens.isEmpty())
            m_fechamento.Descartar(m_cdOs);
    } catch (const Error &) {
        // The next start of this session removes what is left.
    }
    QDialog::done(resultado);
}

bool Tf_finalizarOrdemServico::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edTecnico && EhEnter(evento)) {
        // Enter on an empty box asks for the code and stops here; the lookup of technicians is
        // left to the F2 button.
        if (edTecnico->text().trimmed().isEmpty()) {
            MensagemOK(u"Informe Código do Técnico..."_s);
            edTecnico->setFocus();
        } else {
            BuscarItens();
        }
        return true;
    }
    if (objeto == sgItens && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Space) {
        // Without a current row this passes -1, which Marcar ignores. The key is consumed so the
        // table does not also use Space for its own selection.
        Marcar(sgItens->currentRow());
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Goes from the order number and technician to the marked list: a missing technician is looked up,
// the password is asked on each search, and only then is the order held before let go and the new
// one opened. Giving up at the lookup or the password leaves the list shown before as it was.
void Tf_finalizarOrdemServico::BuscarItens()
{
    if (edNumOs->text().trimmed().isEmpty()) {
        MensagemOK(u"Informe um Número de Os Válido..."_s);
        return;
    }
    int tecnico = edTecnico->text().trimmed().toInt();
    if (edTecnico->text().trimmed().isEmpty()) {
        // With nothing chosen the lookup returns an empty text, which toInt() turns into 0, and
        // the search ends.
        tecnico = ConsultarCodigoNaTabela(m_contexto, u"t_tecnico"_s, {u"Nome"_s}, {u"Técnico"_s}, u"autocod"_s).toInt();
        if (tecnico <= 0)
            return;
        edTecnico->setText(QString::number(tecnico));
    }
    const std::optional<QString> senha = PerguntarSenhaDoTecnico(this);
    if (!senha)
        return;
    try {
        // Placed after the password question, so a cancelled search does not discard the items
        // already listed.
        if (m_cdOs > 0)
            m_fechamento.Descartar(m_cdOs);
        m_itens = m_fechamento.Abrir(edNumOs->text(), tecnico, *senha);
        m_cdOs = edNumOs->text().trimmed().toInt();
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    lbTecnico->setText(ConsultasDaOS(m_contexto.DM().Conexao()).NomeDoTecnico(tecnico));
    // One unset mark for each item, in the same order; marks from the list before must not carry
    // over to other items.
    m_marcas = QList<bool>(m_itens.size(), false);
    Listar();
    sgItens->setFocus();
}

// Draws the whole grid again from m_itens and m_marcas, the only place where marks are kept; the
// "*" and the blue text are just their display. Clearing the rows loses the current cell, so a
// caller that needs it sets it again.
void Tf_finalizarOrdemServico::Listar()
{
    sgItens->setRowCount(0);
    for (qsizetype k = 0; k < m_itens.size(); ++k) {
        const int r = sgItens->rowCount();
        sgItens->insertRow(r);
        auto *marca = new QTableWidgetItem(m_marcas.value(k) ? u"*"_s : QString());
        auto *item = new QTableWidgetItem(m_itens[k].deitem);
        if (m_marcas.value(k)) {
            marca->setForeground(Qt::blue);
            item->setForeground(Qt::blue);
        }
        sgItens->setItem(r, 0, marca);
        sgItens->setItem(r, 1, item);
    }
}

void Tf_finalizarOrdemServico::Marcar(int linha)
{
    if (linha < 0 || linha >= m_marcas.size())
        return;
    m_marcas[linha] = !m_marcas[linha];
    Listar();
    // Moves to the next row so that repeated Space marks one item after another, and stays on the
    // last: with 3 items, row 0 leads to row 1, while row 2 gives qMin(3, 2) and stays at 2.
    sgItens->setCurrentCell(qMin(linha + 1, int(m_itens.size()) - 1), 1);
}

void Tf_finalizarOrdemServico::btFecharItensClick()
{
    QList<ItemParaFechar> marcados;
    // Copies the marked items in grid order; m_itens itself is untouched until Fechar succeeds.
    for (qsizetype k = 0; k < m_itens.size(); ++k)
        if (m_marcas.value(k))
            marcados << m_itens[k];
    try {
        m_fechamento.Fechar(m_cdOs, marcados);
    } catch (const Error &e) {
        MensagemOK(e.message());
        // After a refusal the items and their marks stay, ready for another try.
        return;
    }
    // The unmarked items leave the list as well, so going on means a new search, with the password
    // asked again. The empty list also tells done() that nothing is left to discard.
    m_itens.clear();
    m_marcas.clear();
    Listar();
    MensagemOK(u"Item(ns) Fechados com Sucesso..."_s);
    if (!MensagemSimNao(u"Deseja continuar fechando itens?"_s))
        reject();
}

} // namespace vx::registers
