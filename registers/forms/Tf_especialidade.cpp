/*
 * Edits the rows of one coded table through a grid and a single description box that shows and
 * changes the grid's current row. m_linhas holds the rows in grid order, and m_estado says whether
 * the current one is only shown, newly inserted or being edited. Typing goes to memory through
 * digitado, gravar writes it, and lerLista then reads the table again and returns to browsing.
 * Moving to another row, asking for a new one or looking one up first writes a row being edited,
 * and a refused write leaves the user on it.
 */
#include "registers/forms/Tf_especialidade.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

Tf_especialidade::Tf_especialidade(shell::IContextoDoMenu &contexto, const TabelaDeCodigos &tabela, QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_tabela(tabela)
{
    setObjectName(QString(tabela.classe).replace(u"TF_"_s, u"F_"_s));
    setWindowTitle(tabela.caption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The form works on the table's first column alone, so `colunas` must hold at least one entry:
    // first() has no valid result on an empty list.
    const ColunaDeCodigo &descricao = tabela.colunas.first();
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    DBEdit1 = CaixaDoCadastro(this, "DBEdit1", descricao.largura);
    EmMaiusculas(DBEdit1);
    campos->addRow(tabela.tituloDaConsulta + u":"_s, DBEdit1);
    DBGrid1 = GradeDoCadastro(this, "DBGrid1", {tabela.tituloDaChave, descricao.titulo});
    raiz->addWidget(DBGrid1, 1);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btnNovo = BotaoDaBarra(this, botoes, "btnNovo", u"&Novo"_s);
    btnSalvar = BotaoDaBarra(this, botoes, "btnSalvar", u"&Salvar"_s);
    btnExcluir = BotaoDaBarra(this, botoes, "btnExcluir", u"&Excluir"_s);
    btnOK = BotaoDaBarra(this, botoes, "btnOK", u"OK"_s);
    btnFechar = BotaoDaBarra(this, botoes, "btnFechar", u"&Fechar"_s);
    // Enter on the description goes to the save when something is typed,
    // else to the close; Enter there presses it.
    teclas->AoEnter(DBEdit1, [this] {
        if (DBEdit1->text().trimmed().isEmpty())
            btnFechar->setFocus();
        else
            btnSalvar->setFocus();
    });
    teclas->AoEnter(btnSalvar, [this] { btnSalvarClick(); });
    teclas->AoEnter(btnFechar, [this] { reject(); });
    // textEdited comes from the user's typing and not from setText, so showing another row in the
    // box does not put the form in edit mode.
    connect(DBEdit1, &QLineEdit::textEdited, this, &Tf_especialidade::digitado);
    connect(btnNovo, &QPushButton::clicked, this, &Tf_especialidade::btnNovoClick);
    connect(btnSalvar, &QPushButton::clicked, this, &Tf_especialidade::btnSalvarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &Tf_especialidade::btnExcluirClick);
    connect(btnOK, &QPushButton::clicked, this, &Tf_especialidade::Abrir);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior) {
        // The signal also comes when just the column changes, which is still the same record.
        if (linha == anterior)
            return;
        if (!EmEdicao()) {
            mostrarLinhaCorrente();
            return;
        }
        // Another row is another record: the one typed is written first,
        // and when that is refused the grid stays on it, as typed.
        const int destino = linha >= 0 && linha < m_linhas.size() ? m_linhas[linha].chave : 0;
        // The grid has already moved, so the row to write is `anterior`, not the current one. A
        // blank new row is dropped first, which spares it a write that could be refused.
        if (!deixarNovaEmBranco(anterior) && !gravar(anterior)) {
            // Blocked, the return to the old row does not raise this same signal and start a
            // second write.
            const QSignalBlocker bloqueio(DBGrid1);
            DBGrid1->setCurrentCell(anterior, 1);
            return;
        }
        // `destino` was taken as a key before this reading because row numbers may change with it.
        // With 0, the first row becomes current.
        lerLista(destino);
    });
    AplicaEstiloNasGrades(this);
    resize(560, 420);
}

Tf_especialidade::~Tf_especialidade()
{
    DesligarDoFormulario(this);
}

CadastroDeCodigos Tf_especialidade::cadastro()
{
    return CadastroDeCodigos(m_contexto.DM().Conexao(), m_tabela);
}

void Tf_especialidade::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A showing that is not taken as an opening leaves the list alone, and with it a row half
    // typed.
    if (!ui::AberturaDaJanela(evento))
        return;
    Abrir();
    DBEdit1->setFocus();
}

void Tf_especialidade::Abrir()
{
    lerLista(0);
}

// Fills m_linhas and the grid together, so that index i means the same row in both. The current
// row is the one with `chaveCorrente`, else the first, else none: for keys 3, 7 and 9, asking for
// 7 gives row 1, asking for 0 gives row 0.
void Tf_especialidade::mostrar(const QList<LinhaDeCodigo> &linhas, int chaveCorrente)
{
    m_linhas = linhas;
    int corrente = m_linhas.isEmpty() ? -1 : 0;
    {
        // Without the block, setting the current cell would run the row change handler, which may
        // write or read the list in the middle of the filling. The box is therefore refreshed by
        // hand afterwards.
        const QSignalBlocker bloqueio(DBGrid1);
        DBGrid1->setRowCount(int(m_linhas.size()));
        for (int i = 0; i < int(m_linhas.size()); ++i) {
            const LinhaDeCodigo &l = m_linhas[i];
            DBGrid1->setItem(i, 0, new QTableWidgetItem(l.chave > 0 ? QString::number(l.chave) : QString()));
            DBGrid1->setItem(i, 1, new QTableWidgetItem(l.valores.value(0).toString()));
            if (chaveCorrente > 0 && l.chave == chaveCorrente)
                corrente = i;
        }
        DBGrid1->setCurrentCell(corrente, corrente < 0 ? -1 : 1);
    }
    mostrarLinhaCorrente();
}

void Tf_especialidade::mostrarLinhaCorrente()
{
    const int linha = DBGrid1->currentRow();
    DBEdit1->setText(linha >= 0 && linha < m_linhas.size() ? m_linhas[linha].valores.value(0).toString() : QString());
}

void Tf_especialidade::digitado(const QString &texto)
{
    // Typing into an empty list starts a new row, as typing into a row
    // edits it.
    if (DBGrid1->currentRow() < 0 || DBGrid1->currentRow() >= m_linhas.size()) {
        // btnNovoClick empties the box, so the text that started the row is put back after it. The
        // state is then Inserindo and the choice below is skipped.
        btnNovoClick();
        DBEdit1->setText(texto);
    }
    const int linha = DBGrid1->currentRow();
    if (m_estado == Estado::Navegando)
        m_estado = m_linhas[linha].chave > 0 ? Estado::Editando : Estado::Inserindo;
    // The value to be written is kept trimmed, while the grid cell shows the text just as typed.
    m_linhas[linha].valores = {DBEdit1->text().trimmed()};
    if (QTableWidgetItem *item = DBGrid1->item(linha, 1))
        item->setText(DBEdit1->text());
}

void Tf_especialidade::btnNovoClick()
{
    // A new row left unsaved is the one typed again, not a second one; a
    // row being edited is written first.
    if (m_estado == Estado::Inserindo) {
        DBEdit1->setFocus();
        return;
    }
    if (m_estado == Estado::Editando && !gravar(DBGrid1->currentRow()))
        return;
    QList<LinhaDeCodigo> linhas = m_linhas;
    linhas.append(LinhaDeCodigo{0, {QString()}});
    mostrar(linhas);
    {
        // mostrar, called without a key, leaves the first row current; the new row is the last.
        // The state turns to Inserindo after this, since the row shown until then was not the new
        // one.
        const QSignalBlocker bloqueio(DBGrid1);
        DBGrid1->setCurrentCell(int(linhas.size()) - 1, 1);
    }
    m_estado = Estado::Inserindo;
    DBEdit1->clear();
    DBEdit1->setFocus();
}

// True means that nothing stands in the way of going on, so it is also the answer when no row is
// being typed. False comes just from a refused write.
bool Tf_especialidade::gravar(int linha)
{
    if (!EmEdicao() || linha < 0 || linha >= m_linhas.size())
        return true;
    // A copy with key 0 stands for a row to insert. m_linhas takes it over after the write
    // succeeds, so a refusal leaves the typed row and the state untouched.
    LinhaDeCodigo gravada{m_estado == Estado::Inserindo ? 0 : m_linhas[linha].chave, m_linhas[linha].valores};
    try {
        cadastro().Gravar(gravada, m_contexto.UsuarioAtual().CDUSU(), m_contexto.Relogio().now());
    } catch (const Error &e) {
        // The row stays as typed, to be completed.
        MensagemDoErro(e);
        DBEdit1->setFocus();
        return false;
    }
    m_linhas[linha] = gravada;
    m_estado = Estado::Navegando;
    return true;
}

bool Tf_especialidade::deixarNovaEmBranco(int linha)
{
    // A new row left with nothing typed in it holds nothing to keep: it goes
    // without a word, as an unsaved blank line of any list does.
    if (m_estado != Estado::Inserindo || linha < 0 || linha >= m_linhas.size()
        || !m_linhas[linha].valores.value(0).toString().trimmed().isEmpty())
        return false;
    // Just the state changes here: the blank row stays in m_linhas until the caller shows another
    // list.
    m_estado = Estado::Navegando;
    return true;
}

// After a failed read the message is shown and the grid ends empty, not with the old rows.
void Tf_especialidade::lerLista(int chaveCorrente)
{
    QList<LinhaDeCodigo> lidas;
    try {
        lidas = cadastro().Listar();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    m_estado = Estado::Navegando;
    mostrar(lidas, chaveCorrente);
}

void Tf_especialidade::btnSalvarClick()
{
    const int linha = DBGrid1->currentRow();
    // gravar answers true when there is nothing to write, so without this test an idle "&Salvar"
    // would read the list again.
    if (!EmEdicao() || linha < 0 || linha >= m_linhas.size())
        return;
    if (gravar(linha))
        lerLista(m_linhas[linha].chave);
}

void Tf_especialidade::btnExcluirClick()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= m_linhas.size())
        return;
    if (MensagemSimNao(u"Confirma Exclusão?"_s) != 1)
        return;
    // A row never saved goes with the list read again.
    if (m_linhas[linha].chave > 0 && m_estado != Estado::Inserindo) {
        try {
            cadastro().Excluir(m_linhas[linha].chave);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    // The list is read again after a refused deletion too, and text typed but not saved goes with
    // it.
    Abrir();
}

void Tf_especialidade::Consultar()
{
    // What is being typed is written before the list gives way to the
    // row looked up.
    if (!deixarNovaEmBranco(DBGrid1->currentRow()) && !gravar(DBGrid1->currentRow()))
        return;
    // No choice, a key that Ler does not find and a failed read all end the same way, with
    // `escolhida` empty.
    const QString c = ConsultarCodigoNaTabela(m_contexto, m_tabela.tabela, {m_tabela.colunas.first().nome},
                                              {m_tabela.tituloDaConsulta}, m_tabela.chave);
    m_estado = Estado::Navegando;
    QList<LinhaDeCodigo> escolhida;
    if (!c.isEmpty()) {
        try {
            if (const std::optional<LinhaDeCodigo> l = cadastro().Ler(c.toInt()))
                escolhida << *l;
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    mostrar(escolhida);
    DBEdit1->setFocus();
}

void Tf_especialidade::keyPressEvent(QKeyEvent *evento)
{
    // F2 in the description, in the grid or on any button looks up.
    if (evento->key() == Qt::Key_F2 && evento->modifiers() == Qt::NoModifier) {
        Consultar();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace vx::registers
