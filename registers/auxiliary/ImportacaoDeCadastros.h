#pragma once

#include "core/procedures/SqlSupport.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// Customers ("T_CLI", 15 columns) or items ("T_ITENS", 13 columns) brought
// from another system as ";"-separated lines (or a workbook's first sheet).
enum class LeiauteDeImportacao { Clientes, Itens };

int ColunasDoLeiaute(LeiauteDeImportacao leiaute);

// A line that was not imported: its number in the file, the column (from
// 1; 0 when the whole line was refused by the database) and why.
struct LinhaRecusada
{
    int linha = 0;
    int coluna = 0;
    QString motivo;
    QString texto() const;
};

// The values one line gives its table, or why it gives none.
struct LinhaPreparada
{
    procedures::sql::Columns colunas;
    std::optional<LinhaRecusada> recusa;
};
LinhaPreparada PrepararCliente(const QStringList &campos, int linha, const QDateTime &agora);
LinhaPreparada PrepararItem(const QStringList &campos, int linha, const QDateTime &agora);

// "<nome>.rejeitadas.txt" beside the imported file.
QString ArquivoDeRecusas(const QString &arquivo);

struct ResultadoDaImportacao
{
    int lidas = 0; // lines after the title line
    int importados = 0;
    int atualizados = 0;
    QList<LinhaRecusada> recusadas;
    bool cancelada = false;
    QString arquivoDeRecusas; // written only when a line was refused
    // "Processo concluído com sucesso!!!" only when nothing was refused.
    QString mensagem() const;
};

// Imports the file line by line, each accepted line written whole or not at
// all (the lines are committed in blocks; items are looked up and given
// their balance rows by one statement per block, so that a file costs the
// same per line whatever its size): a customer equal in name,
// document and registration (an item equal in description and barcode) is
// updated, any other added with the key the database gives; every item gets
// a zero balance row in each company that lacks one. Refused lines are
// listed in line order and written beside the file, and the import goes on. `progresso` is told after each line (lines done, lines in
// all) and stops the import by returning false. A file that cannot be read
// raises vx::Error before anything is written.
class ImportacaoDeCadastros
{
public:
    using Progresso = std::function<bool(int feitas, int total)>;

    ImportacaoDeCadastros(Session &session, LeiauteDeImportacao leiaute, std::function<QDateTime()> agora);

    ResultadoDaImportacao importar(const QString &arquivo, bool ignorarPrimeiraLinha, const Progresso &progresso = {});

private:
    // The codes of the items already stored under each line's description
    // and barcode, by the line's place in the block (null for none): one
    // statement for the block instead of one per line.
    struct ItensDoBloco;
    // The same for customers, under each line's name, document and
    // registration.
    struct ClientesDoBloco;
    // True for a new row, false for an updated one. With `bloco`, an item
    // takes its code from the block's lookup, leaves its row to be sent with
    // the block's others (escreverPendentes) and its balance rows to
    // gravarSaldosDoBloco; without it, it looks itself up and writes them.
    // With `clientes`, a customer takes its code from the block's lookup.
    bool gravar(const LinhaPreparada &linha, const QDateTime &agora, ItensDoBloco *bloco = nullptr, int lugar = 0,
                ClientesDoBloco *clientes = nullptr);
    bool gravarCliente(const procedures::sql::Columns &colunas, ClientesDoBloco *bloco = nullptr, int lugar = 0);
    ClientesDoBloco procurarClientesDoBloco(const QList<const procedures::sql::Columns *> &linhas);
    bool gravarItem(const procedures::sql::Columns &colunas, const QDateTime &agora, ItensDoBloco *bloco, int lugar);
    // Adds the block's new items of the same columns, as one INSERT, to its
    // rows to send.
    void incluirNovos(ItensDoBloco &bloco);
    // Sends the rows of the block's lines written so far.
    void escreverPendentes(ItensDoBloco &bloco);
    void gravarSaldosDoBloco(const ItensDoBloco &bloco);
    ItensDoBloco procurarItensDoBloco(const QList<const procedures::sql::Columns *> &linhas);

    Session &m_session;
    LeiauteDeImportacao m_leiaute;
    std::function<QDateTime()> m_agora;
};

} // namespace vx::registers
