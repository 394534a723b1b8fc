#pragma once

#include "fiscal/nfe/ws/GruposDeSobrescritas.h"

namespace vx::nfe {

// Whether the authority's NF-e/NFC-e service is operating (consStatServ):
// true when it answers 107.
class TNFeStatusServico : public TNFeWebService
{
public:
    using TNFeWebService::TNFeWebService;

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
    VX_NFE_PASSOS_DO_SERVICO
    QString GerarMsgErro(const std::exception &e) override;
    QString NomeDaClasse() const override { return QStringLiteral("TNFeStatusServico"); }

private:
    QString m_xObs;
    int m_tMed = 0;
    QDateTime m_dhRecbto, m_dhRetorno;
};

} // namespace vx::nfe
