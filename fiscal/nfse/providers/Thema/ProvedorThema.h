#pragma once

#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/LeitorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// Thema: the ABRASF 1.0 messages escaped in "xml" inside the system's own
// operation elements (its row). What is its own: the ordinary batch also for
// the synchronous, unit and test sends, with the notes read from the reply;
// the "limited" batch operation for up to three notes; its texts of the
// nature of the operation; the construction-work group as the system spells
// it; and a flatter cancellation confirmation.
class TVIVoNFSeProviderThema : public TVIVoNFSeProviderABRASFv1
{
public:
    TVIVoNFSeProviderThema(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                           const vx::IniFile &definicao);

    // The batch up to this many notes goes to the "limited" operation.
    static constexpr int kMaxLimitado = 3;

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;
    QString NaturezaOperacaoDescricao(TnfseNaturezaOperacao v) const override;
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void LerCancelamento(const vx::dfe::TVIVoXmlNode *comp, TNFSeWebserviceResponse &r) override;

private:
    static bool ModoDeLote(TmodoEnvio m);
};

// The system spells its construction-work group "ContrucaoCivil".
class TNFSeW_Thema : public TNFSeW_ABRASFv1
{
public:
    using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
    bool GerarXml() override;
};

class TNFSeR_Thema : public TNFSeR_ABRASFv1
{
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    bool LerXml() override;
};

} // namespace vx::nfse
