#pragma once

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"

#include <functional>
#include <utility>

namespace vx::nfse {

// The writer of an own layout whose document is one root element holding
// the fields of one table. A layout sets its options and the note's id
// first, then writes through GerarDaTabela.
class TNFSeWDeUmaTabela : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;

protected:
    // A new document: the root `elemento` (in the namespace `ns` when one is
    // given) with the fields of `tabela` over `nota`; then `completar` adds
    // to the root, or checks, what the table does not.
    bool GerarDaTabela(const QString &elemento, const QString &ns, const TabelaDeCampos &tabela, const TNFSe &nota,
                       const std::function<void(vx::dfe::TVIVoXmlNode &raiz)> &completar = {})
    {
        LimparAlertas();
        resetDocument();
        auto raiz = CriarElemento(elemento, ns);
        EscreverCampos(*this, *raiz, tabela, nota);
        if (completar)
            completar(*raiz);
        Document().setRoot(std::move(raiz));
        return true;
    }

    // The alert of a list longer than the system takes; the list is still
    // written whole, the system answers for what it refuses.
    void AlertarSeExcede(int quantos, int maximo, const QString &id, const QString &elemento)
    {
        if (quantos > maximo)
            AdicionarAlerta(id, elemento, {},
                            QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1").arg(maximo));
    }
};

// Such a writer built with the table the system's settings chose.
class TNFSeWDaTabela : public TNFSeWDeUmaTabela
{
public:
    TNFSeWDaTabela(TVIVoNFSeXProvider &provedor, TNFSe &nfse, TabelaDeCampos tabela)
        : TNFSeWDeUmaTabela(provedor, nfse), m_tabela(std::move(tabela))
    {
    }

protected:
    const TabelaDeCampos &Tabela() const { return m_tabela; }

private:
    TabelaDeCampos m_tabela;
};

// The RPS writer of the DSF layouts (ISSDSF, ISSSaoPaulo): decimals with a
// point and without trailing zeros.
class TNFSeWDoRpsDSF : public TNFSeWDaTabela
{
public:
    TNFSeWDoRpsDSF(TVIVoNFSeXProvider &provedor, TNFSe &nfse, TabelaDeCampos tabela)
        : TNFSeWDaTabela(provedor, nfse, std::move(tabela))
    {
        Opcoes().SuprimirDecimais = true;
        Opcoes().DecimalChar = u'.';
    }
};

} // namespace vx::nfse
