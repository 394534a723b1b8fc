#pragma once

#include "fiscal/nfe/emissao/ItemDaNota.h"

#include <QMap>
#include <QString>

namespace vx {
class Session;
}

namespace vx::nfe {

class CadastrosDaNota;

// A product-register change the invoice made (one per item and company).
struct TItemPendente
{
    int CdItem = 0, CdEmp = 0;
    QString CodCst, CodCla, Und, Cest;
    // Once set for an item it stays set.
    bool AlterarCodCst = false;
};

// A change of a stored invoice row (one per seq).
struct TItNfsPendente
{
    int Seq = 0;
    QString Und, CodCst, CodCla, InfoAdic, InfoAdic2, NrPedCmp, SeqPed;
    VeiculoDoItem veiculo;
};

// Corrections made on the invoice that reach beyond its rows: the product
// register and the rows of an invoice already stored. They are collected
// when a row is posted and written at fixed points, each batch in one
// transaction: a failure writes nothing and keeps the batch for the next try.
class PendenciasDaNota
{
public:
    explicit PendenciasDaNota(CadastrosDaNota &cadastros) : m_cadastros(cadastros) {}

    void RegistrarPendenciaDoItem(const ItemDaNota &linha, bool alterarCst);
    // Only for a stored invoice (`autocodDaNota` > 0).
    void RegistrarPendenciaDoItNfs(const ItemDaNota &linha, int autocodDaNota);

    void PersistirPendenciasDosItens(Session &principal);
    void PersistirPendenciasDoItNfs(Session &principal);
    void PersistirPendenciasDoItem(Session &principal) { PersistirPendenciasDoItNfs(principal); }

    // The product's corrections not yet written, laid again over the cache
    // after the product was read anew.
    void ReaplicarNoCache(int cditem);

    bool HaPendenciasDePersistencia() const { return !m_itens.isEmpty() || !m_itNfs.isEmpty(); }
    void LimparPendencias()
    {
        m_itens.clear();
        m_itNfs.clear();
    }

    const QMap<QString, TItemPendente> &itens() const { return m_itens; }
    const QMap<int, TItNfsPendente> &itNfs() const { return m_itNfs; }

private:
    void AplicarPendenciaNoCacheDoItem(const TItemPendente &p);

    CadastrosDaNota &m_cadastros;
    QMap<QString, TItemPendente> m_itens;
    QMap<int, TItNfsPendente> m_itNfs;
};

} // namespace vx::nfe
