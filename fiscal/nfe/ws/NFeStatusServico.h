#pragma once

#include "fiscal/nfe/ws/NFeWebService.h"

namespace vx::nfe {

// Whether the authority's NF-e/NFC-e service is operating (consStatServ):
// true when it answers 107.
class TNFeStatusServico : public TNFeWebService
{
public:
    using TNFeWebService::TNFeWebService;

    QString versao() const { return m_versao; }
    TVIVoTipoAmbiente tpAmb() const { return m_tpAmb; }
    QString verAplic() const { return m_verAplic; }
    int cStat() const { return m_cStat; }
    QString xMotivo() const { return m_xMotivo; }
    int cUF() const { return m_cUF; }
    QDateTime dhRecbto() const { return m_dhRecbto; }
    int TMed() const { return m_tMed; }
    QDateTime dhRetorno() const { return m_dhRetorno; }
    QString xObs() const { return m_xObs; }

    void Clear() override;

    // The request text (consStatServ) for an environment and a state.
    static QString GerarXML(const QString &versao, TVIVoTipoAmbiente tpAmb, int cUF);
    // Brazilian summer time at a date in a state, by the rule of the years it was kept (to 2019).
    static bool HorarioDeVerao(const QString &uf, const QDate &data);

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception &e) override;
    QString NomeDaClasse() const override { return QStringLiteral("TNFeStatusServico"); }

private:
    QString m_versao, m_verAplic, m_xMotivo, m_xObs;
    TVIVoTipoAmbiente m_tpAmb = TVIVoTipoAmbiente::taHomologacao;
    int m_cStat = 0, m_cUF = 0, m_tMed = 0;
    QDateTime m_dhRecbto, m_dhRetorno;
};

} // namespace vx::nfe
