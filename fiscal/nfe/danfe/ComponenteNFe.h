#pragma once

#include "fiscal/dfe/events/EventoDFe.h"
#include "fiscal/nfe/codes/DFe.h"

#include <QDateTime>
#include <QString>

namespace vx::nfe {

class TNFe;
class TVIVoDFeDANFeReport;

// The disablement a printed disablement shows: the request's Id and the
// values of the authority's answer.
struct TInutilizacaoDANFe
{
    QString ID;
    QString CNPJ;
    QString versao;
    QString verAplic;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taProducao;
    int cUF = 0;
    int ano = 0;
    int Modelo = 0;
    int Serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    int cStat = 0;
    QString xMotivo;
    QString nProt;
    QDateTime dhRecbto;
    QString xJust;
};

// What the prints need of the NF-e component they are linked to: its
// documents, events and disablement, the line-break marker of document
// texts, the contingency data and the folders of the file settings. The
// component implements it; the prints never see its internals.
//
// The link is kept on both sides: linking either side links both, linking
// to another one detaches the old partner, and destroying either side
// clears the other's link.
class IComponenteNFe
{
public:
    IComponenteNFe() = default;
    IComponenteNFe(const IComponenteNFe &) = delete;
    IComponenteNFe &operator=(const IComponenteNFe &) = delete;
    virtual ~IComponenteNFe();

    virtual int NotasCount() const = 0;
    virtual const TNFe &Nota(int index) const = 0;
    virtual const vx::dfe::TInfEventoCollection &EventoNFe() const = 0;
    virtual const TInutilizacaoDANFe &InutNFe() const = 0;

    // The marker that stands for a line break inside document texts.
    virtual QString QuebradeLinha() const = 0;
    // The 36 digits of the contingency data of a document.
    virtual QString GerarChaveContingencia(const TNFe &nfe) const = 0;
    // The NFC-e's QR-code text and the consumer's consultation address of
    // its state and environment, built by the component's settings.
    virtual QString GetURLQRCode(const TNFe &nfe) const = 0;
    virtual QString GetURLConsultaNFCe(int cUF, TVIVoTipoAmbiente ambiente, double versao) const = 0;

    // File settings: dated folders by emission date, the model literal in
    // folder names, the component's model name, and the folder composer.
    virtual bool EmissaoPathNFe() const = 0;
    virtual bool AdicionarLiteral() const = 0;
    virtual QString NomeModeloDFe() const = 0;
    virtual QString GetPath(const QString &path, const QString &literal, const QString &cnpj, const QString &ie,
                            const QDateTime &data, const QString &modelo) const = 0;

    TVIVoDFeDANFeReport *DANFE() const { return m_danfe; }
    void SetDANFE(TVIVoDFeDANFeReport *danfe);

protected:
    // Told after the link changed (the new partner or none).
    virtual void DANFEAlterado(TVIVoDFeDANFeReport *danfe) {}

private:
    TVIVoDFeDANFeReport *m_danfe = nullptr;
};

} // namespace vx::nfe
