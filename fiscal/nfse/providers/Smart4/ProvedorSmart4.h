#pragma once

#include "fiscal/nfse/providers/AssessorPublico/ProvedorAssessorPublico.h"

namespace vx::nfse {

// Smart4: the upper-case NOTA/NFSE documents of the AssessorPublico family
// with an RPS of its own, carried escaped inside the one SOAP operation
// ExecuteRequest with the operation number, the user and the MD5 of the
// password. No city row names it: its addresses are the installation's.
class TVIVoNFSeProviderSmart4 : public TVIVoNFSeProviderAssessorPublico
{
public:
    TVIVoNFSeProviderSmart4(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The RPS (NOTA) field table of the system.
    static TabelaDeCampos TabelaDoRps();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

} // namespace vx::nfse
