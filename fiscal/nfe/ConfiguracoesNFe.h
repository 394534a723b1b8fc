#pragma once

#include "fiscal/dfe/component/Configuracoes.h"
#include "fiscal/nfe/codes/NFeCodes.h"

namespace vx::nfe {

class TGeralConfNFe : public vx::dfe::TGeralConf
{
public:
    using TGeralConf::TGeralConf;

    TpcnModeloDF ModeloDF() const { return m_modelo; }
    void setModeloDF(TpcnModeloDF v) { m_modelo = v; }
    int ModeloDFCodigo() const { return ModeloDFToStr(m_modelo).toInt(); }
    TpcnVersaoDF VersaoDF = TpcnVersaoDF::ve400;
    bool AtualizarXMLCancelado = false;
    // Six digits with leading zeros (0 when the text is no number).
    QString IdCSC() const { return m_idCSC; }
    void setIdCSC(const QString &v);
    // The NFC-e taxpayer security code, a secret shared with the tax
    // authority: it only goes into the QR-code hash and is kept encrypted
    // (SecretBox) in memory.
    void setCSC(const QString &v);
    QString CSC() const;
    bool TemCSC() const { return !m_cscCifrado.isEmpty(); }
    TpcnVersaoQrCode VersaoQRCode = TpcnVersaoQrCode::veqr200;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;

private:
    TpcnModeloDF m_modelo = TpcnModeloDF::moNFe;
    QString m_idCSC;
    QString m_cscCifrado;
};

class TArquivosConfNFe : public vx::dfe::TArquivosConf
{
public:
    using TArquivosConf::TArquivosConf;

    bool EmissaoPathNFe = false;
    bool SalvarEvento = false;
    bool SalvarApenasNFeProcessadas = false;
    bool NormatizarMunicipios = false;
    QString PathNFe;
    QString PathInu;
    QString PathEvento;
    QString PathArquivoMunicipios;

    // Modelo 0: the component's model; 55 "NFe"; 65 "NFCe"; any other: none.
    QString GetPathNFe(const QDateTime &data = {}, const QString &cnpj = {}, const QString &ie = {}, int modelo = 0);
    QString GetPathEvento(TVIVoTipoEvento tipoEvento, const QString &cnpj = {}, const QString &ie = {},
                          const QDateTime &data = {});
    QString GetPathInu(const QString &cnpj = {}, const QString &ie = {}, const QString &modelo = {});
};

// The settings tree of the NF-e/NFC-e component; its endpoint table is
// "VIVoNFeServicos".
class TConfiguracoesNFe : public vx::dfe::TConfiguracoes
{
public:
    explicit TConfiguracoesNFe(vx::dfe::TVIVoDFe *owner = nullptr);

    TGeralConfNFe &Geral() { return static_cast<TGeralConfNFe &>(TConfiguracoes::Geral()); }
    TArquivosConfNFe &Arquivos() { return static_cast<TArquivosConfNFe &>(TConfiguracoes::Arquivos()); }
};

} // namespace vx::nfe
