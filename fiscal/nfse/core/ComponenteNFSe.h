#pragma once

#include "fiscal/nfse/codes/NFSeTipos.h"
#include "fiscal/nfse/core/EmitenteNFSe.h"
#include "fiscal/nfse/core/ParametrosDoProvedor.h"

#include <QDateTime>
#include <QString>

class QIODevice;

#include <optional>

namespace vx::nfse {

class TNFSe;
class TVIVoNFSeXDANFSeClass;

// What the prints ask of a city system's provider: its general parameters and
// the display texts of some values. The base texts are the common ones; a
// city system's provider overrides those its city writes otherwise.
class IProvedorNFSe
{
public:
    virtual ~IProvedorNFSe();

    virtual const TConfigGeral &ConfigGeral() const = 0;

    virtual QString SimNaoDescricao(TnfseSimNao v) const;
    virtual QString NaturezaOperacaoDescricao(TnfseNaturezaOperacao v) const;
    virtual QString RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao v) const;
    virtual QString SituacaoTributariaDescricao(TnfseSituacaoTributaria v) const;
    virtual QString ResponsavelRetencaoDescricao(TnfseResponsavelRetencao v) const;
    virtual QString ExigibilidadeISSDescricao(TnfseExigibilidadeISS v) const;
    // The one-letter or one-digit codes the template datasets carry.
    virtual QString ResponsavelRetencaoToStr(TnfseResponsavelRetencao v) const;
    virtual QString TributacaoToStr(TTributacao v) const;
    virtual QString CondicaoPagToStr(TnfseCondicaoPagamento v) const;
};

// What the component asks of the DANFSe printer it is linked to: the system
// and environment the page names, and the prints. The printers live above
// the component and implement it.
class IImpressoraDANFSe
{
public:
    virtual ~IImpressoraDANFSe();
    virtual void DefinirAmbiente(TnfseProvedor provedor, TnfseSimNao producao) = 0;
    // The system alone: a PDF into a stream leaves the environment shown as it was.
    virtual void DefinirProvedor(TnfseProvedor provedor) = 0;
    // A document given prints that one; none prints every document.
    virtual void ImprimirDANFSe(const TNFSe *NFSe = nullptr) = 0;
    virtual void ImprimirDANFSePDF(const TNFSe *NFSe = nullptr) = 0;
    // The PDF written into `destino` instead of a file.
    virtual void ImprimirDANFSePDF(QIODevice *destino, const TNFSe *NFSe = nullptr) = 0;
    // The file the last PDF print wrote.
    virtual QString CaminhoDoPDF() const = 0;
};

// What reading one document found out about printing it. It travels with
// that document: the provider's settings are shared by every later print.
struct TImpressaoDaNota
{
    bool DetalharServico = false;
    bool ImprimirLocalPrestServ = false;
};

// What the DANFSe printers read of the NFS-e component. The component
// implements it; the printer and the component point to each other, and
// destroying either clears the other's pointer.
class IComponenteNFSe
{
public:
    IComponenteNFSe() = default;
    IComponenteNFSe(const IComponenteNFSe &) = delete;
    IComponenteNFSe &operator=(const IComponenteNFSe &) = delete;
    virtual ~IComponenteNFSe();

    // The document list; Nota raises std::out_of_range outside 0..NotasCount()-1.
    virtual int NotasCount() const = 0;
    virtual const TNFSe &Nota(int index) const = 0;

    // Configuracoes.Geral: the city system and the issuer.
    virtual TnfseProvedor Provedor() const = 0;
    virtual const TEmitenteConfNFSe &Emitente() const = 0;
    // Configuracoes.WebServices: the environment's code (1 production, 2 homologation).
    virtual int AmbienteCodigo() const = 0;
    // The provider of the configured city; null until the city is set.
    virtual const IProvedorNFSe *Provider() const = 0;
    // The document's identifier in file names.
    virtual QString GetNumID(const TNFSe &nfse) const = 0;
    // The print switches the read of `nfse` found; none for a document that
    // was never read (its print follows the provider's settings).
    virtual std::optional<TImpressaoDaNota> ImpressaoDaNota(const TNFSe &) const { return std::nullopt; }

    // File settings and the folder composer of the fiscal components.
    virtual bool EmissaoPathNFSe() const = 0;
    virtual bool AdicionarLiteral() const = 0;
    virtual QString GetNomeModeloDFe() const { return QStringLiteral("NFSe"); }
    virtual QString GetPath(const QString &path, const QString &literal, const QString &cnpj, const QString &ie,
                            const QDateTime &data) const = 0;

    TVIVoNFSeXDANFSeClass *DANFSE() const { return m_danfse; }
    // The same printer as the component prints through it.
    IImpressoraDANFSe *Impressora() const { return m_impressora; }
    // Links both sides; the previous printer, when still pointing here, is detached.
    void SetDANFSE(TVIVoNFSeXDANFSeClass *danfse);

private:
    TVIVoNFSeXDANFSeClass *m_danfse = nullptr;
    IImpressoraDANFSe *m_impressora = nullptr;
};

} // namespace vx::nfse
