#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace vx {
class Session;
}

namespace vx::registers {

// One column of a small code table as its window shows it.
struct ColunaDeCodigo
{
    enum class Tipo { Inteiro, Texto, Numero, DataHora };
    enum class Valor {
        Digitado,     // what was typed
        Maiusculas,   // what was typed, in upper case
        AgoraNaCriacao,   // written once, the moment the row is created
        UsuarioNaCriacao, // written once, the creating user in upper case
    };
    QString nome;
    QString titulo;
    Tipo tipo = Tipo::Texto;
    int largura = 0; // of a text
    Valor valor = Valor::Digitado;
    bool obrigatoria = false;
    bool alteravel = true; // changes of an existing row are written
    QStringList opcoes = {}; // the only values allowed, when given
    // What a required column left empty says; none: Informe "<titulo>"!.
    QString vazia = {};
};

// A small code table that other screens offer in lists: one family of
// windows, each a grid over the whole table written by parameterised
// statements as its rows are posted.
struct TabelaDeCodigos
{
    QString classe;  // the window's class, under which the menu opens it
    QString caption;
    QString tabela;
    QString chave;   // integer key given by the table
    QString tituloDaChave;
    QList<ColunaDeCodigo> colunas;
    QList<QPair<QString, QVariant>> fixas = {}; // written with every insert and update
    // An account of the chart named by an integer setting of the
    // configuration row: written into `coluna` with every insert and update
    // as the setting stands then, its name shown read-only under `rotulo`.
    struct ContaDaConfiguracao
    {
        QString coluna, ajuste, rotulo;
    };
    std::optional<ContaDaConfiguracao> contaDaConfiguracao = {};
    // Rows may be deleted, unless a column of another register that is
    // marked as holding this table's key still holds it.
    bool excluir = true;
    bool confirmarExclusao = true;
    // The question asked before a deletion; none: "Excluir o registro?".
    QString perguntaDeExclusao = {};
    // When set, a row whose first column repeats another row's (trimmed,
    // case ignored) is refused with this message.
    QString duplicada = {};
    // The repeat check reads the description alone: the row saved again
    // unchanged is told as a repeat as well.
    bool repetidaAtePelaPropria = false;
    // The column the list is read in order of; none: the key.
    QString ordem = {};
    // When set, the window is the code-and-description form, its F2 lookup
    // titling the description so; else the grid over the whole table.
    QString tituloDaConsulta = {};
    // With the title above: the window's description field is the grid's
    // current row, with "&Novo" to append one and "OK" to read the list
    // again, and its lookup shows the chosen row alone.
    bool descricaoDaLinha = false;
    // For the grid: when set, F2 looks the table up by its first value
    // column under this title, and the row chosen becomes the grid's
    // current one, its first value in focus.
    QString tituloDoF2 = {};
    // The buttons carry their Alt keys ("&Novo", "&Salvar", "&Excluir",
    // "&Fechar").
    bool atalhosNosBotoes = false;
    // The window takes the background colour of the theme.
    bool fundoDoTema = false;
    // A "Cancelar" button drops what was typed in the current row and not
    // yet posted: a new row goes, a stored one shows as stored again.
    bool cancelar = false;
};

// Customer groups, departments, sale blocks and price tables, the
// customer-service reasons, procedures and specialities, then the staff's
// positions, salary ranges and technical staff, in that order.
const QList<TabelaDeCodigos> &TabelasDeCodigosDoCadastro();
const TabelaDeCodigos *TabelaDeCodigosDaClasse(const QString &classe);

// One row of a code table: its key (0 before it is stored) and its values
// in the order of the columns.
struct LinhaDeCodigo
{
    int chave = 0;
    QVariantList valores;
};

// The statements of one code table.
class CadastroDeCodigos
{
public:
    CadastroDeCodigos(Session &session, const TabelaDeCodigos &tabela) : m_session(session), m_tabela(tabela) {}

    QList<LinhaDeCodigo> Listar();
    // The row of that key as stored now; none when no row has it.
    std::optional<LinhaDeCodigo> Ler(int chave);
    // Writes a new row (its stored key is read back into the line at once,
    // so that it can be changed again before the window is reopened) or the
    // changed values of a stored row. The line gets the values as stored.
    // A required column left empty or a value outside its options is
    // refused with a message naming the column, and nothing is written.
    // `conta`: the account of the table's setting (contaDaConfiguracao).
    void Gravar(LinhaDeCodigo &linha, const QString &usuario, const QDateTime &agora, const QVariant &conta = {});
    // Refused when the table keeps its rows, or while a column marked as
    // holding this table's key holds it.
    void Excluir(int chave);

private:
    QVariant normalizado(const ColunaDeCodigo &c, const QVariant &v) const;
    // The value columns, comma-separated, in their order.
    QString colunasDosValores() const;
    Session &m_session;
    const TabelaDeCodigos &m_tabela;
};

} // namespace vx::registers
