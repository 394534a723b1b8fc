#pragma once

#include "core/entities/TT_BCO.h"
#include "core/entities/TT_CFOP.h"
#include "core/entities/TT_CID.h"
#include "core/entities/TT_CLASFIS.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_CST.h"
#include "core/entities/TT_ENDENT.h"
#include "core/entities/TT_FOR.h"
#include "core/entities/TT_ITENS.h"
#include "core/entities/TT_UF.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::nfe {

// The register lookups of the invoice screen. The per-row rules run on every
// post and every recalculation, so codes already seen are answered from a
// cache that lives as long as the screen; misses are cached too (as empty
// records). Reads go through the connection given (the consultation one),
// every code as a bound parameter.
class CadastrosDaNota
{
public:
    explicit CadastrosDaNota(Session &consulta) : m_consulta(consulta) {}

    Session &consulta() const { return m_consulta; }

    static QString NormalizarCodigo(const QString &texto) { return texto.trimmed().toUpper(); }
    static QString ChaveDoItem(int cditem, int cdemp)
    {
        return QString::number(cdemp) + u'|' + QString::number(cditem);
    }

    const TT_CFOP &BuscarCFOP(const QString &codigo);
    const TT_CST &BuscarCST(const QString &codigo);
    const TT_CLASFIS &BuscarClasfis(const QString &codigo);
    const TT_ITENS &BuscarItem(int cditem);
    // Nothing when either number is 0 or less; a new empty item when the
    // company has no such item.
    const TT_ITENS *BuscarItemDaEmpresa(int cditem, int cdemp);
    // "060" when registered, else "040", else an empty record.
    const TT_CST &BuscarCSTPadrao();
    const TT_CST &BuscarCSTTributadaIntegralmente() { return BuscarCST(QStringLiteral("000")); }

    // The item cache learns what the deferred register writes changed.
    void AtualizarItemEmCache(const TT_ITENS &item);
    // A CFOP registered while the screen is open replaces its cached miss.
    void EsquecerCFOP(const QString &codigo) { m_cfop.remove(NormalizarCodigo(codigo)); }
    // An item added to the invoice is read again with the tax registers (its
    // situation, the situations' rates, the classifications): what another
    // window changed while this one stays open reaches the new row, while
    // the rows already on the invoice keep being recalculated from the cache.
    void EsquecerItemESituacoes(int cditem);
    // A new invoice reads every register as it stands: an order loaded again
    // after its situation's rate was saved in another window takes the rate.
    void EsquecerTudo();

    // Uncached reads of the recipient side.
    TT_UF BuscarUF(const QString &uf) const;
    TT_CID BuscarCidade(const QString &nome, const QString &uf) const;
    TT_CLI BuscarCliente(int cdcli) const;
    // The bank whose number, read as a number, equals `codigo` (the last one read).
    TT_BCO BuscarBancoPeloNumero(int codigo) const;
    // The lowest payment condition whose description contains "A Vista".
    std::optional<int> FormaDePagamentoAVista() const;
    // The carrier (a supplier) shown beside its code; an empty record for none.
    TT_FOR BuscarTransportadora(int cdfor) const;
    // Whether a manufacturing order of that number is registered.
    bool ExisteOrdemDeFabricacao(const QString &numof) const;
    // The payment conditions' descriptions in code order, and the condition
    // whose trimmed description equals the trimmed text (the last one read).
    QStringList FormasDePagamento() const;
    std::optional<int> FormaDePagamentoPelaDescricao(const QString &descricao) const;
    // The registered companies' codes, ascending.
    QList<int> Empresas() const;

private:
    Session &m_consulta;
    QHash<QString, TT_CFOP> m_cfop;
    QHash<QString, TT_CST> m_cst;
    QHash<QString, TT_CLASFIS> m_clasfis;
    QHash<int, TT_ITENS> m_itens;
    QHash<QString, TT_ITENS> m_itensPorEmpresa;
    std::optional<TT_CST> m_cstPadrao;
};

} // namespace vx::nfe
