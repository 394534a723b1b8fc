#pragma once

#include "sales/counter/TabelaDePreco.h"
#include "sales/counter/VendaDoPdv.h"

#include "core/util/Currency.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vx::sales {

// One line of the interrupted-sale file.
struct LinhaDoArquivo
{
    int numero = 0;         // the sale line's number, from 1
    QString cditem;
    QString deitem;
    Currency quantidade;
    Currency preco;
    Currency desconto;
    Currency total;
    Currency peso;
    int empitem = 0;
    bool cancelada = false;
};

// "Itens.sys" in the Vendrix home: one 163-character line per sale line,
// Windows-1252, CR LF. Every change replaces the file through a temporary
// file that is flushed to the disk before it takes the name, so a crash
// leaves the old file or the new one, never half of one. A companion file
// "Itens.sys.venda" holds the id the terminal gave the sale while it is
// being saved: a sale that reached the database is not restored again.
// The price table the sale is made with goes in "Itens.sys.tabela" (its
// code), beside the lines, so the lines keep the layout their readers know;
// the complements picked for the lines go in "Itens.sys.complementos" (JSON,
// one entry per complement with its line's number and product) the same way.
class ArquivoDeItens
{
public:
    explicit ArquivoDeItens(QString pasta);

    QString caminho() const;
    QString caminhoDoId() const;
    QString caminhoDoDefeituoso() const;   // "Itens.sys.bad"
    QString caminhoDaTabela() const;       // "Itens.sys.tabela"
    QString caminhoDosComplementos() const; // "Itens.sys.complementos"
    bool existe() const;

    static constexpr int Largura = 163;
    static constexpr int LarguraDaDescricao = 61;
    static QString TextoCancelado() { return QStringLiteral("ITEM CANCELADO DESTA VENDA"); }

    // The line as it is stored; a description is cut to its 61 columns so
    // the later fields stay in their columns.
    static QString FormatarLinha(const LinhaDoArquivo &linha);
    // A stored line read back; a field that is not a number raises vx::Error.
    static LinhaDoArquivo LerLinha(const QString &linha);

    // Appends one line with the complements picked for it (creating the
    // file when missing). A cancelled line keeps its complements in the
    // file: the restore drops them with the line.
    void GravaItens(const LinhaDoArquivo &linha, const QList<ComplementoDaLinha> &complementos = {});
    // Marks line `numero` cancelled (columns 21 to 80).
    void MarcarCancelado(int numero);
    QList<LinhaDoArquivo> ler() const;
    // The file again from the sale's lines, numbered as the list numbers
    // them; no line, no file.
    void Reescrever(const VendaDoPdv &venda);

    // The price table of the sale (0: none). Kept with every later write of
    // the lines, and written at once when the file is there.
    void DefinirTabela(int codtab);
    int tabela() const { return m_codtab; }
    // The table code stored beside the lines; 0 when none or unreadable.
    int TabelaGravada() const;

    // The complements stored beside the lines (none when there is no
    // file); a file that cannot be read raises vx::Error.
    QList<ComplementoDaLinha> ComplementosGravados() const;

    void GravarIdDaVenda(const QString &id);
    QString IdDaVenda() const;
    // The sale was saved (or discarded): the file and its companion go.
    void Apagar();
    // A file that could not be restored is kept aside as "Itens.sys.bad".
    void Separar();

private:
    QStringList linhas() const;
    void gravarLinhas(const QStringList &linhas) const;
    void gravarTabela() const;
    void gravarComplementos() const;
    QString m_pasta;
    int m_codtab = 0;
    QList<ComplementoDaLinha> m_complementos;
};

// What a restore needs: the product of a code (none when it is gone) and
// whether a sale with the terminal's id is in the database; the price table
// of a code (none when it is gone: the lines keep the prices they had).
struct FonteDaRestauracao
{
    std::function<std::optional<ProdutoDaLinha>(int cditem)> produto;
    std::function<std::optional<TabelaDePreco>(int codtab)> tabela;
    std::function<bool(const QString &idTerminal)> vendaGravada;
    int cdven = 0;
    int cdemp = 0;
};

enum class ResultadoDaRestauracao { SemArquivo, Restaurada, JaGravada, Falhou };

// Rebuilds the interrupted sale from the file into `venda` (ExtrairItens):
// cancelled lines are skipped, products looked up by code, the price table
// stored beside the lines becomes the sale's again, the file is
// rewritten with the list's numbering. The complements of a restored line
// come back with it under its new number. A sale whose id the database
// already holds is not restored and its files go. A line that cannot be read
// ends the restore; the file is kept as "Itens.sys.bad" and `erro` says why.
// A complements file that cannot be read does not stop it: the lines come
// back without complements, that file is kept as
// "Itens.sys.complementos.bad" and `erro` says why (the result is still
// Restaurada).
ResultadoDaRestauracao ExtrairItens(ArquivoDeItens &arquivo, VendaDoPdv &venda, const FonteDaRestauracao &fonte,
                                    QString *erro = nullptr);

} // namespace vx::sales
