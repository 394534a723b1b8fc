/*
 * Builds four register dialogs over the stock tables: units in an editable grid, and sub-groups,
 * product groups and tax situations as one-record forms. The forms share the helpers of the
 * unnamed namespace, which lay out the fields, the F2 lookups and the button bar. In a form,
 * leaving the code box or picking from a lookup reads the record into the boxes; Salvar gathers
 * the boxes into a struct, hands it to the database layer and calls Novo once that succeeds. What
 * was loaded is remembered in m_carregado or m_cst, which decides whether saving changes a record
 * or starts one. The grid instead writes row by row, steered by m_mostrando and m_gravou.
 */
#include "stock/forms/CadastrosDoEstoque.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/ExecucaoComMensagem.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/products/FamiliasDeProdutos.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// A field of a one-record form: Enter moves on, its F2 is seen by the form.
QLineEdit *campo(QDialog *tela, QFormLayout *f, const char *nome, const QString &rotulo, int tamanho)
{
    auto *e = Nomeado<QLineEdit>(tela, nome);
    e->setMaxLength(tamanho);
    // The dialog is the filter, so it sees the field's key presses before the field does; each
    // form's eventFilter looks for F2 there.
    e->installEventFilter(tela);
    ui::TeclasDaTela::de(tela).enterAvanca({e});
    f->addRow(rotulo, e);
    return e;
}

// A field with its lookup button "F2" beside it; the button does what F2
// in the field does.
QLineEdit *campoComF2(QDialog *tela, QFormLayout *f, const char *nome, const QString &rotulo, int tamanho,
                      const char *nomeDoBotao, const std::function<void(QLineEdit *)> &consultar)
{
    auto *e = Nomeado<QLineEdit>(tela, nome);
    e->setMaxLength(tamanho);
    e->installEventFilter(tela);
    ui::TeclasDaTela::de(tela).enterAvanca({e});
    auto *linha = new QHBoxLayout;
    linha->addWidget(e, 1);
    auto *botao = new QPushButton(u"F2"_s, tela);
    botao->setObjectName(QString::fromLatin1(nomeDoBotao));
    // Without a focus policy a click leaves the focus in the field, so the field's editingFinished
    // does not fire before the lookup opens.
    botao->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(botao);
    // Both captures are copies: `consultar` is a reference to the caller's function, which may be
    // gone by the time the button is clicked.
    QObject::connect(botao, &QPushButton::clicked, tela, [e, consultar] { consultar(e); });
    f->addRow(rotulo, linha);
    return e;
}

// The frame of a one-record form: its name, title and theme, and a column
// (`coluna`) whose top is the form of fields returned; the button bar goes
// below it.
QFormLayout *formularioDoCadastro(QDialog *tela, const QString &nome, const QString &titulo,
                                  shell::IContextoDoMenu &contexto, QVBoxLayout *&coluna)
{
    // Passing `tela` to the QVBoxLayout makes it the dialog's own layout, so this may be called
    // once per dialog. `coluna` is an output: whatever the caller's pointer held is replaced.
    tela->setObjectName(nome);
    tela->setWindowTitle(titulo);
    FundoDoTema(tela, contexto);
    coluna = new QVBoxLayout(tela);
    auto *f = new QFormLayout;
    coluna->addLayout(f);
    return f;
}

// "&Novo", "&Salvar", "&Excluir" and "&Fechar" at the foot of a form.
QHBoxLayout *barraDoCadastro(QDialog *tela, QVBoxLayout *v, QPushButton *&novo, QPushButton *&salvar,
                             QPushButton *&excluir, QPushButton *&fechar)
{
    auto *b = new QHBoxLayout;
    novo = BotaoNaBarra(tela, b, "BitBtn1", u"&Novo"_s);
    salvar = BotaoNaBarra(tela, b, "BitBtn2", u"&Salvar"_s);
    excluir = BotaoNaBarra(tela, b, "BitBtn3", u"&Excluir"_s);
    fechar = BotaoNaBarra(tela, b, "BitBtn4", u"&Fechar"_s);
    // reject ends in the virtual done, so a dialog that overrides done can still refuse to close
    // from this button.
    QObject::connect(fechar, &QPushButton::clicked, tela, &QDialog::reject);
    v->addLayout(b);
    return b;
}

// Returns true only when the key was F2 and `f2` was run; the event filters pass that on, which
// keeps the key from the field. Other events and an empty `f2` give false, and the caller falls
// back to QDialog::eventFilter.
bool teclaDoCadastro(QDialog *tela, QEvent *event, const std::function<void()> &f2)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() == Qt::Key_F2 && f2) {
        f2();
        return true;
    }
    return false;
}

QString valor(const Currency &c)
{
    return c.toString(2, false);
}

// Text that is not a number becomes a default Currency without a word to the user, so a caller
// that writes the result must also run numerosDigitados on the same boxes before writing.
Currency lido(const QLineEdit *e)
{
    return NumeroDigitado(e->text()).value_or(Currency());
}

// The first box that does not hold a number gets the message and the focus.
bool numerosDigitados(std::initializer_list<QLineEdit *> caixas)
{
    // Stops at the first bad box, so the user gets one message at a time and the order of the list
    // decides which box is named.
    for (QLineEdit *e : caixas)
        if (!NumeroDigitado(e->text())) {
            MensagemOK(u"'%1' não é um número válido."_s.arg(e->text()));
            e->setFocus();
            return false;
        }
    return true;
}

// The record of the code typed in a register's code box, read by `ler` and
// shown by `mostrar`. No code (or zero) empties the box, forgets the record
// loaded and moves on to the next box; a code of no record starts a new,
// blank one (`limpar` empties what a record loaded before left on the
// form), whose code the database gives. A failure reaches the user.
template <typename Ler, typename Mostrar, typename Limpar>
void carregarPeloCodigo(QLineEdit *codigo, QLineEdit *seguinte, int &carregado, Ler ler, Mostrar mostrar,
                        Limpar limpar)
{
    // toInt gives 0 for text that is not an integer or does not fit in an int, so "abc" takes the
    // same path as an empty box, and so does "-5"; " 12 " is read as 12.
    const int n = codigo->text().trimmed().toInt();
    if (n <= 0) {
        // `limpar` is not called on this path: the other boxes keep their text, so passing through
        // the empty code box does not wipe a new record half typed.
        codigo->clear();
        carregado = 0;
        seguinte->setFocus();
        return;
    }
    try {
        const auto registro = ler(n);
        if (!registro) {
            carregado = 0;
            codigo->clear();
            limpar();
            return;
        }
        // `carregado` is not set here: `mostrar` has to store the record's key in it, as both
        // callers do, or the next save would treat the record shown as a new one.
        mostrar(*registro);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace

// ---- units ----

TF_CadUndMed::TF_CadUndMed(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_CadUndMed"_s);
    setWindowTitle(u"Cadastro de Unidades de Medida"_s);
    FundoDoTema(this, contexto);
    auto *v = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(0, 7, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    // The column order is a contract: carregar fills the cells in this order, and GravarLinha
    // reads columns 1, 2 and 6 by number.
    DBGrid1->setHorizontalHeaderLabels(
        {u"cditem"_s, u"Código"_s, u"Descrição"_s, u"fator"_s, u"divisor"_s, u"cdund"_s, u"CompSN"_s});
    v->addWidget(DBGrid1, 1);
    auto *b = new QHBoxLayout;
    btExcluir = BotaoNaBarra(this, b, "btExcluir", u"-"_s);
    b->addStretch();
    btFechar = BotaoNaBarra(this, b, "btFechar", u"Fechar"_s);
    v->addLayout(b);
    AplicaEstiloNasGrades(this);
    connect(btExcluir, &QPushButton::clicked, this, [this] { ExcluirAtual(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving a changed row writes it; Enter on a row and closing the window
    // do too, since the new unit is typed into the last row, which is never
    // left for another.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        // Moving inside a row writes nothing: from row 2 to another column of row 2, `anterior`
        // equals `linha`; going to row 3 writes row 2. `anterior` is -1 when no cell was current.
        // A signal has no return value, so the outcome is left in m_gravou for gravarLinhaAtual.
        if (!m_mostrando && anterior >= 0 && anterior != linha)
            m_gravou = GravarLinha(anterior);
    });
    DBGrid1->installEventFilter(this);
    // Enter in a cell's editor writes the row too, once the grid has taken
    // the editor's text (Tab only moves on, Esc drops what was typed).
    connect(DBGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint dica) {
                // The call is queued so that it runs after the grid has finished closing the
                // editor. The current row is read when the call runs, not when it is queued; if
                // the user has moved on by then, the row found there is unchanged and GravarLinha
                // leaves it alone.
                if (dica != QAbstractItemDelegate::EditNextItem && dica != QAbstractItemDelegate::EditPreviousItem
                    && dica != QAbstractItemDelegate::RevertModelCache)
                    QMetaObject::invokeMethod(
                        this, [this] { GravarLinha(DBGrid1->currentRow()); }, Qt::QueuedConnection);
            });
    carregar();
}

bool TF_CadUndMed::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        const int tecla = k->key();
        // The grid's own delete key asks before the unit goes.
        if (tecla == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            // The bounds check comes before the question, so the empty last row, which has no unit
            // behind it, is never asked about. The key is consumed in either case.
            const int linha = DBGrid1->currentRow();
            if (linha >= 0 && linha < m_unidades.size() && MensagemSimNao(u"Excluir registro?"_s) == 1)
                ExcluirAtual();
            return true;
        }
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && DBGrid1->currentRow() >= 0) {
            const int linha = DBGrid1->currentRow();
            // A refused row keeps the cursor where it is. After a write the cursor moves with
            // m_mostrando set, or the move itself would write the row again. With 5 units the grid
            // has 6 rows; typing a unit in row 5 and reloading gives 7 rows, so min(6, 6) lands on
            // the new empty row. If row 5 was left blank, min(6, 5) stays there.
            if (GravarLinha(linha)) {
                m_mostrando = true;
                DBGrid1->setCurrentCell(std::min(linha + 1, DBGrid1->rowCount() - 1), 1);
                m_mostrando = false;
            }
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Writes the current row by leaving it: setting the cell to -1, -1 fires currentCellChanged at
// once, and its handler puts the result in m_gravou before the next line runs. No current row
// counts as success.
bool TF_CadUndMed::gravarLinhaAtual()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0)
        return true;
    // Reset first, because an earlier refusal may have left false here and the handler is what
    // sets it again.
    m_gravou = true;
    DBGrid1->setCurrentCell(-1, -1);
    if (!m_gravou) {
        // The cursor goes back to the refused row so the user can correct it; the flag keeps this
        // move from starting another write.
        m_mostrando = true;
        DBGrid1->setCurrentCell(std::min(linha, DBGrid1->rowCount() - 1), 1);
        m_mostrando = false;
    }
    return m_gravou;
}

// Esc, the close button of the window and btFechar all arrive here through QDialog::reject.
// Returning without calling the base leaves the dialog open.
void TF_CadUndMed::done(int resultado)
{
    if (!gravarLinhaAtual())
        return;
    QDialog::done(resultado);
}

void TF_CadUndMed::carregar()
{
    try {
        // If the read throws, the assignment does not happen: m_unidades keeps its former units
        // and the grid is filled from them below.
        m_unidades = UnidadesDeMedida(m_contexto.DM().Conexao());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Changing the row count can move the current cell, which would make the currentCellChanged
    // handler write a row in the middle of the refill.
    m_mostrando = true;
    // One empty row at the end takes a new unit.
    DBGrid1->setRowCount(int(m_unidades.size()) + 1);
    // The loop runs one step past the list: with 3 units, rows 0 to 2 show them and i = 3 fills
    // the empty row from a default unit.
    for (int i = 0; i <= m_unidades.size(); ++i) {
        const UnidadeDeMedida u = i < m_unidades.size() ? m_unidades.at(i) : UnidadeDeMedida{};
        // Zero keys are shown as blank. The factor and the divisor are tested by row instead, so a
        // stored zero still appears while the empty row stays blank.
        const QStringList celulas{u.cditem ? QString::number(u.cditem) : QString(), u.cdundmed, u.deundmed,
                                  i < m_unidades.size() ? valor(u.fator) : QString(),
                                  i < m_unidades.size() ? valor(u.divisor) : QString(),
                                  u.cdund ? QString::number(u.cdund) : QString(), u.compSN};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            // Only the code, the description and the flag are written here.
            if (c != 1 && c != 2 && c != 6)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The grid owns its items, and setItem deletes the one it replaces; pointers to cells
            // must not be kept across a reload.
            DBGrid1->setItem(i, c, item);
        }
    }
    m_mostrando = false;
}

// True means there is nothing left to write, so a row out of range, an untouched row and an empty
// new row count as success. False is kept for a refused write, on which the callers hold the
// cursor or the window.
bool TF_CadUndMed::GravarLinha(int linha)
{
    if (linha < 0 || linha >= DBGrid1->rowCount())
        return true;
    const auto celula = [this, linha](int c) { return DBGrid1->item(linha, c) ? DBGrid1->item(linha, c)->text() : QString(); };
    // Starting from the stored unit carries its key and the read-only columns through to
    // GravarUnidade; only the three editable values are replaced below. Row m_unidades.size() is
    // the empty one and starts from a default unit, whose zero key marks it as new.
    UnidadeDeMedida u = linha < m_unidades.size() ? m_unidades.at(linha) : UnidadeDeMedida{};
    const bool nova = u.cdund == 0;
    // The flag column does not count: a new row with only CompSN typed is still taken as empty.
    if (nova && celula(1).trimmed().isEmpty() && celula(2).trimmed().isEmpty())
        return true; // the empty row left empty
    // The cells are trimmed, and the flag put in capitals, for the comparison only: "s" typed over
    // a stored "S" is no change and causes no write.
    if (!nova && u.cdundmed == celula(1).trimmed() && u.deundmed == celula(2).trimmed() &&
        u.compSN == celula(6).trimmed().toUpper())
        return true;
    u.cdundmed = celula(1);
    u.deundmed = celula(2);
    u.compSN = celula(6);
    try {
        GravarUnidade(m_contexto.DM().Conexao(), u);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    // Read again: a new row shows its key, a blank one is gone.
    const int atual = DBGrid1->currentRow();
    carregar();
    m_mostrando = true;
    // The cursor returns to the grid's current row, not to `linha`: when the write comes from
    // leaving a row, the grid has already moved to the next one. During closing the current row is
    // -1, min keeps it, and no cell becomes current.
    DBGrid1->setCurrentCell(std::min(atual, DBGrid1->rowCount() - 1), 1);
    m_mostrando = false;
    return true;
}

void TF_CadUndMed::ExcluirAtual()
{
    const int r = DBGrid1->currentRow();
    // The empty last row has index m_unidades.size(), so this also keeps "-" from reaching past
    // the list.
    if (r < 0 || r >= m_unidades.size())
        return;
    try {
        ExcluirUnidade(m_contexto.DM().Conexao(), m_unidades.at(r).cdund);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    carregar();
}

// ---- sub-groups ----

TF_CadSubGr::TF_CadSubGr(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    QVBoxLayout *v = nullptr;
    QFormLayout *f = formularioDoCadastro(this, u"F_CadSubGr"_s, u"Cadastro de Sub Grupo Estoque"_s, contexto, v);
    const auto consulta = [this](QLineEdit *e) { consultar(e); };
    DBEdit1 = campoComF2(this, f, "DBEdit1", u"Código"_s, 10, "btF2Codigo", consulta);
    DBEdit2 = campoComF2(this, f, "DBEdit2", u"Grupo"_s, 10, "btF2Grupo", consulta);
    lbGrupo = Nomeado<QLabel>(this, "lbGrupo");
    f->addRow(QString(), lbGrupo);
    DBEdit3 = campo(this, f, "DBEdit3", u"Descrição"_s, 30);
    MaiusculasAoDigitar(DBEdit3);
    barraDoCadastro(this, v, BitBtn1, BitBtn2, BitBtn3, BitBtn4);
    if (const QColor secundaria = contexto.EstiloAtual().SecondaryColor; secundaria.isValid())
        for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) {
            QPalette p = b->palette();
            p.setColor(QPalette::Button, secundaria);
            b->setPalette(p);
        }
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Novo(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Excluir(); });
    // editingFinished comes from Enter or from leaving the box, not from setText. Code that fills
    // a box must therefore call the matching method itself, as consultar does.
    connect(DBEdit1, &QLineEdit::editingFinished, this, [this] { codigoDigitado(); });
    connect(DBEdit2, &QLineEdit::editingFinished, this, [this] { grupoDigitado(); });
    Novo();
}

TF_CadSubGr::~TF_CadSubGr()
{
    // This has to happen in the destructor's body: the fields are children that the QWidget base
    // deletes later, when the members used by the slots and the filter are already gone.
    DesligarCamposAoDestruir(this);
}

void TF_CadSubGr::Novo()
{
    // Zero tells Salvar that no record is loaded, so the next save goes out with key 0.
    m_carregado = 0;
    for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit3})
        e->clear();
    lbGrupo->clear();
    DBEdit1->setFocus();
}

void TF_CadSubGr::codigoDigitado()
{
    carregarPeloCodigo(
        DBEdit1, DBEdit2, m_carregado, [this](int codigo) { return LerSubGrupo(m_contexto.DM().Conexao(), codigo); },
        [this](const SubGrupo &s) {
            m_carregado = s.cdsub;
            DBEdit2->setText(QString::number(s.cdgru));
            DBEdit3->setText(s.desub);
            // Called by hand to show the group's name, since setText on the group box fires no
            // editingFinished.
            grupoDigitado();
        },
        [this] {
            DBEdit2->clear();
            DBEdit3->clear();
            lbGrupo->clear();
        });
}

void TF_CadSubGr::grupoDigitado()
{
    // Cleared before the lookup, so an empty box or a failed read does not leave the former
    // group's name beside the new code.
    lbGrupo->clear();
    if (DBEdit2->text().trimmed().isEmpty())
        return;
    try {
        lbGrupo->setText(DescricaoDoGrupo(m_contexto.DM().Conexao(), DBEdit2->text().trimmed().toInt()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_CadSubGr::Salvar()
{
    if (DBEdit2->text().trimmed().isEmpty()) {
        MensagemOK(u"Informar o grupo"_s);
        DBEdit2->setFocus();
        return;
    }
    // The key written is m_carregado, not the text of the code box. Novo runs only on success;
    // after an error the typed values stay for another try.
    if (ExecutarMostrandoErro([this] {
            GravarSubGrupo(m_contexto.DM().Conexao(), {m_carregado, DBEdit2->text().trimmed().toInt(), DBEdit3->text()},
                           m_contexto.Relogio().now());
        }))
        Novo();
}

void TF_CadSubGr::Excluir()
{
    if (MensagemSimNao(u"Deseja excluir este sub-grupo?"_s) != 1)
        return;
    if (ExecutarMostrandoErro([this] {
            // Uses the code in the box rather than m_carregado. Without a positive code nothing is
            // sent to the database.
            if (const int codigo = DBEdit1->text().trimmed().toInt(); codigo > 0)
                ExcluirSubGrupo(m_contexto.DM().Conexao(), codigo);
        }))
        Novo();
}

void TF_CadSubGr::consultar(QLineEdit *campo)
{
    shell::PedidoDeConsulta p;
    // Only the group box asks for groups. F2 in the description also arrives here and, like the
    // code box, searches the sub-groups; `destino` below then sends the result to the code box,
    // not to the box that had the focus.
    const bool grupo = campo == DBEdit2;
    p.campos = grupo ? QStringList{u"degru"_s, u"cdgru"_s} : QStringList{u"desub"_s, u"cdsub"_s};
    p.titulos = {u"Descrição"_s, u"Código"_s};
    p.tabela = grupo ? u"t_gritens"_s : u"t_subgr"_s;
    p.campoRetorno = grupo ? u"cdgru"_s : u"cdsub"_s;
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    QLineEdit *destino = grupo ? DBEdit2 : DBEdit1;
    destino->setText(r.valor);
    destino->setFocus();
    if (grupo)
        grupoDigitado();
    else
        codigoDigitado();
}

bool TF_CadSubGr::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *e = qobject_cast<QLineEdit *>(watched); e && teclaDoCadastro(this, event, [this, e] { consultar(e); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

// ---- groups ----

Tf_cadgru::Tf_cadgru(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    QVBoxLayout *v = nullptr;
    QFormLayout *f = formularioDoCadastro(this, u"f_cadgru"_s, u"Grupos de Produto"_s, contexto, v);
    DBEdit1 = campoComF2(this, f, "DBEdit1", u"Código"_s, 10, "btF2Codigo", [this](QLineEdit *) { consultar(); });
    DBEdit2 = campo(this, f, "DBEdit2", u"Descrição"_s, 30);
    DBEdit3 = campo(this, f, "DBEdit3", u"Opc 1 Comissão%"_s, 12);
    DBEdit4 = campo(this, f, "DBEdit4", u"Opc 2 Comissão%"_s, 12);
    ui::TeclasDaTela::de(this).decimal(DBEdit3).decimal(DBEdit4);
    auto *ativo = new QHBoxLayout;
    ativoSim = new QRadioButton(u"Sim"_s, this);
    ativoSim->setObjectName(u"ativoSim"_s);
    ativoNao = new QRadioButton(u"Não"_s, this);
    ativoNao->setObjectName(u"ativoNao"_s);
    ativo->addWidget(ativoSim);
    ativo->addWidget(ativoNao);
    f->addRow(u" Ativo "_s, ativo);
    GeraCtaPag = new QCheckBox(u"Integração Financeiro"_s, this);
    GeraCtaPag->setObjectName(u"GeraCtaPag"_s);
    // Hiding the box does not take it out of the record: codigoDigitado still sets it and Salvar
    // still reads it, so a loaded group keeps its value in a company that does not show it.
    GeraCtaPag->setVisible(contexto.EmpresaAtual().REVINSREC().trimmed().toUpper() == u"S");
    f->addRow(GeraCtaPag);
    // A loaded group's combo holds only its printer; dropping the list down
    // offers the company's printers again, so another one can be chosen.
    auto *impressoras = new ui::ListaAoAbrir(this);
    impressoras->setObjectName(u"cbImpressora"_s);
    impressoras->antes = [this] { carregarImpressoras(); };
    cbImpressora = impressoras;
    f->addRow(u"Separar em: "_s, cbImpressora);
    MaiusculasAoDigitar(DBEdit2);
    barraDoCadastro(this, v, BitBtn1, BitBtn2, BitBtn3, BitBtn4);
    BitBtn3->hide(); // groups leave only by the group unification
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Novo(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(DBEdit1, &QLineEdit::editingFinished, this, [this] { codigoDigitado(); });
    // A new group is active unless the user says otherwise after the
    // commissions.
    connect(DBEdit4, &QLineEdit::editingFinished, this, [this] {
        if (m_carregado == 0) {
            ativoSim->setChecked(true);
            ativoSim->setFocus();
        }
    });
    Novo();
}

Tf_cadgru::~Tf_cadgru()
{
    DesligarCamposAoDestruir(this);
}

void Tf_cadgru::carregarImpressoras()
{
    // Both the list and the combo are emptied before the query, so they stay in step if it fails.
    // With no printers the combo has no entry at all, and Salvar then stores none.
    m_impressoras.clear();
    cbImpressora->clear();
    try {
        QSqlQuery &q = m_contexto.DM().GetImpressoras(QString::number(m_contexto.EmpresaAtual().CDEMP()));
        while (q.next())
            m_impressoras << std::pair{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    if (m_impressoras.isEmpty())
        return;
    cbImpressora->addItem(u"<nenhuma>"_s);
    for (const auto &[local, descricao] : m_impressoras)
        cbImpressora->addItem(descricao);
    cbImpressora->setCurrentIndex(0);
}

void Tf_cadgru::Novo()
{
    m_carregado = 0;
    // Also restores the full list after a loaded group, which had cut the combo down to one entry.
    carregarImpressoras();
    DBEdit1->clear();
    limparGrupo();
    DBEdit1->setFocus();
}

void Tf_cadgru::limparGrupo()
{
    for (QLineEdit *e : {DBEdit2, DBEdit3, DBEdit4})
        e->clear();
    for (QRadioButton *r : {ativoSim, ativoNao}) {
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
        // lifted while both are turned off. Having neither checked is what lets Salvar ask for the
        // status.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    GeraCtaPag->setChecked(false);
}

void Tf_cadgru::codigoDigitado()
{
    carregarPeloCodigo(
        DBEdit1, DBEdit2, m_carregado,
        [this](int codigo) { return LerGrupoDoCadastro(m_contexto.DM().Conexao(), codigo); },
        [this](const GrupoDoCadastro &g) {
            m_carregado = g.cdgru;
            DBEdit2->setText(g.degru);
            DBEdit3->setText(valor(g.perccomgru));
            DBEdit4->setText(valor(g.comlinha));
            ativoSim->setChecked(g.ativo == u"S");
            ativoNao->setChecked(g.ativo == u"N");
            GeraCtaPag->setChecked(g.geraCtaPag);
            // The combo keeps only the group's printer (empty when it is not one of the company's).
            QString descricao;
            // The record stores the printer's location while the combo shows descriptions, so the
            // location is looked up in m_impressoras, which Novo has already filled.
            for (const auto &[local, d] : m_impressoras)
                if (local == g.impressora)
                    descricao = d;
            cbImpressora->clear();
            cbImpressora->addItem(descricao);
        },
        [this] {
            limparGrupo();
            // A new record stores no printer, which is none of the list.
            cbImpressora->clear();
            cbImpressora->addItem(QString());
        });
}

void Tf_cadgru::Salvar()
{
    if (!ativoSim->isChecked() && !ativoNao->isChecked()) {
        MensagemOK(u"Informar status!"_s);
        ativoSim->setFocus();
        return;
    }
    // Must pass before lido is used below, which would turn a mistyped commission into a default
    // value.
    if (!numerosDigitados({DBEdit3, DBEdit4}))
        return;
    // The values go in by position: DBEdit3 is perccomgru and DBEdit4 is comlinha, as
    // codigoDigitado shows them. Both are Currency, so swapping them would still compile.
    GrupoDoCadastro g{m_carregado, DBEdit2->text(), lido(DBEdit3), lido(DBEdit4), ativoSim->isChecked() ? u"S"_s : u"N"_s,
                      GeraCtaPag->isChecked(), QString()};
    // The printer is matched by its text because combo positions do not follow the list:
    // "<nenhuma>" shifts them by one, and a loaded group leaves a single entry. If two printers
    // share a description, the last one is taken.
    for (const auto &[local, descricao] : m_impressoras)
        if (descricao == cbImpressora->currentText() && cbImpressora->currentText() != u"<nenhuma>")
            g.impressora = local;
    if (ExecutarMostrandoErro([&] { GravarGrupo(m_contexto.DM().Conexao(), g, m_contexto.Relogio().now()); }))
        Novo();
}

void Tf_cadgru::consultar()
{
    const shell::PedidoDeConsulta p = ConsultaPorDescricao(u"t_gritens"_s, u"degru"_s, u"cdgru"_s);
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    DBEdit1->setText(r.valor);
    DBEdit1->setFocus();
    codigoDigitado();
}

bool Tf_cadgru::eventFilter(QObject *watched, QEvent *event)
{
    auto *e = qobject_cast<QLineEdit *>(watched);
    // F2 in any of the line edits opens the group lookup, since this form has only that one.
    if (e && teclaDoCadastro(this, event, [this] { consultar(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

// ---- tax situations ----

Tf_cadSitTrib::Tf_cadSitTrib(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    QVBoxLayout *v = nullptr;
    QFormLayout *f = formularioDoCadastro(this, u"f_cadSitTrib"_s, u"Cadastro de Situação Tributária"_s, contexto, v);
    const auto consulta = [this](QLineEdit *e) { consultar(e); };
    codcst = campoComF2(this, f, "codcst", u"Código"_s, 5, "btF2Codigo", consulta);
    decst = campo(this, f, "decst", u"Descrição"_s, 30);
    txtl1 = campo(this, f, "txtl1", u"Texto Legal"_s, 40);
    txtl2 = campo(this, f, "txtl2", QString(), 40);
    pagimp = campo(this, f, "pagimp", u"Tributa S/N ?"_s, 1);
    icmsL = campo(this, f, "ICMS_L", u"Aliquota Interna:"_s, 12);
    icmsF = campo(this, f, "ICMS_F", u"Aliquota Externa"_s, 12);
    codecf = campo(this, f, "codecf", u"Código ECF"_s, 10);
    persubstrib = campo(this, f, "persubstrib", u"Subst. Trib (%)"_s, 12);
    cfopint = campoComF2(this, f, "cfopint", u"CFOP Interno:"_s, 5, "btF2CfopInt", consulta);
    cfopext = campoComF2(this, f, "cfopext", u"CFOP Externo:"_s, 5, "btF2CfopExt", consulta);
    REDUZBC = new QCheckBox(u"Reduz a Base de Cálculo pela Classificação Fiscal"_s, this);
    REDUZBC->setObjectName(u"REDUZBC"_s);
    f->addRow(REDUZBC);
    for (QLineEdit *e : {decst, txtl1, txtl2, pagimp})
        MaiusculasAoDigitar(e);
    ui::TeclasDaTela::de(this).decimal(icmsL).decimal(icmsF).decimal(persubstrib);
    barraDoCadastro(this, v, BitBtn1, BitBtn2, BitBtn3, BitBtn4);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Novo(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(codcst, &QLineEdit::editingFinished, this, [this] { codigoDigitado(); });
    Novo();
}

Tf_cadSitTrib::~Tf_cadSitTrib()
{
    DesligarCamposAoDestruir(this);
}

void Tf_cadSitTrib::Novo()
{
    // A default record means none is loaded; Salvar and Excluir both start from m_cst.
    m_cst = SituacaoTributaria{};
    codcst->clear();
    limparCampos();
    codcst->setFocus();
}

void Tf_cadSitTrib::limparCampos()
{
    for (QLineEdit *e : {decst, txtl1, txtl2, pagimp, icmsL, icmsF, codecf, persubstrib, cfopint, cfopext})
        e->clear();
    REDUZBC->setChecked(false);
}

void Tf_cadSitTrib::codigoDigitado()
{
    // The code is text here, so carregarPeloCodigo, which needs a number, is not used. An empty
    // box changes nothing, neither the fields nor m_cst.
    const QString codigo = codcst->text().trimmed();
    if (codigo.isEmpty())
        return;
    try {
        const std::optional<SituacaoTributaria> c = LerSituacaoTributaria(m_contexto.DM().Conexao(), codigo);
        // A code of none starts a new one with the typed code kept.
        m_cst = c.value_or(SituacaoTributaria{});
        // Emptying the fields keeps the values of the record shown before from being saved under
        // the new code.
        if (!c) {
            limparCampos();
            return;
        }
        decst->setText(c->decst);
        txtl1->setText(c->txtl1);
        txtl2->setText(c->txtl2);
        pagimp->setText(c->pagimp);
        icmsL->setText(valor(c->icmsL));
        icmsF->setText(valor(c->icmsF));
        codecf->setText(c->codecf);
        persubstrib->setText(valor(c->persubstrib));
        cfopint->setText(c->cfopint);
        cfopext->setText(c->cfopext);
        REDUZBC->setChecked(c->reduzBC);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_cadSitTrib::Salvar()
{
    // Copying the loaded record keeps the parts that have no box on the form, such as autocst; the
    // boxes overwrite the rest.
    SituacaoTributaria c = m_cst;
    c.codcst = codcst->text();
    c.decst = decst->text();
    c.txtl1 = txtl1->text();
    c.txtl2 = txtl2->text();
    c.pagimp = pagimp->text();
    c.icmsL = lido(icmsL);
    c.icmsF = lido(icmsF);
    c.codecf = codecf->text();
    c.persubstrib = lido(persubstrib);
    c.cfopint = cfopint->text();
    c.cfopext = cfopext->text();
    c.reduzBC = REDUZBC->isChecked();
    // The amounts were already read above, but only into the local `c`, so returning here leaves
    // both the database and m_cst untouched.
    if (!numerosDigitados({icmsL, icmsF, persubstrib}))
        return;
    if (ExecutarMostrandoErro([&] { GravarSituacaoTributaria(m_contexto.DM().Conexao(), c, m_contexto.Relogio().now()); }))
        Novo();
}

void Tf_cadSitTrib::Excluir()
{
    if (MensagemSimNao(u"Confirma a exclusão deste CST?"_s) != 1)
        return;
    try {
        // With a record loaded (autocst above zero) the whole of it is passed; otherwise the
        // lambda, called on the spot, builds one that carries only the typed code.
        ExcluirSituacaoTributaria(m_contexto.DM().Conexao(), m_cst.autocst > 0 ? m_cst : [this] {
            SituacaoTributaria c;
            c.codcst = codcst->text();
            return c;
        }());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Runs after an error too, so the form is emptied either way, unlike the sub-group form, which
    // keeps its fields when the deletion fails.
    Novo();
}

void Tf_cadSitTrib::consultar(QLineEdit *campo)
{
    shell::PedidoDeConsulta p;
    // The two CFOP boxes share one lookup and differ only in where the result goes; F2 in the
    // remaining boxes searches the tax situations.
    const bool cfop = campo == cfopint || campo == cfopext;
    p.campos = cfop ? QStringList{u"decfop"_s, u"cdcfop"_s} : QStringList{u"decst"_s, u"codcst"_s};
    p.titulos = {u"Nome"_s, u"Código"_s};
    p.tabela = cfop ? u"t_cfop"_s : u"t_cst"_s;
    p.campoRetorno = cfop ? u"cdcfop"_s : u"codcst"_s;
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    // A CFOP code is just put in its box, and the rest of the form stays. A tax situation is read
    // at once, because setText alone would not trigger codigoDigitado.
    if (cfop) {
        campo->setText(r.valor);
        campo->setFocus();
        return;
    }
    codcst->setText(r.valor);
    codigoDigitado();
}

bool Tf_cadSitTrib::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *e = qobject_cast<QLineEdit *>(watched); e && teclaDoCadastro(this, event, [this, e] { consultar(e); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::stock
