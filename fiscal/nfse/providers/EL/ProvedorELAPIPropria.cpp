#include "fiscal/nfse/providers/EL/ProvedorELAPIPropria.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/TransporteNacionalNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// The national wire with the key in the query; the copy that may be saved
// shows neither its typed nor its encoded form.
class TransporteComToken : public ITransporteNFSe
{
public:
    TransporteComToken(vx::dfe::TDFeSSL &ssl, const QString &caminho, const QByteArray &metodo, QString chave)
        : m_fio(ssl), m_chave(std::move(chave))
    {
        m_fio.Metodo = metodo;
        m_codificada = QString::fromLatin1(QUrl::toPercentEncoding(m_chave));
        m_fio.Caminho = caminho;
    }
    QString Enviar(const ChamadaNFSe &c) override
    {
        ChamadaNFSe chamada = c;
        const QString token = u"?token="_s + m_codificada;
        if (m_fio.Caminho.isEmpty())
            chamada.Recurso += token;
        else
            m_fio.Caminho += token;
        struct Copiar
        {
            TransporteComToken &t;
            ~Copiar()
            {
                const QStringList segredos{t.m_chave, t.m_codificada};
                t.m_envio = QString::fromUtf8(Mascarar(t.m_fio.Envio().toUtf8(), segredos));
                t.m_retorno = t.m_fio.Retorno();
            }
        } copiar{*this};
        return m_fio.Enviar(chamada);
    }

private:
    TransporteNacionalNFSe m_fio;
    QString m_chave, m_codificada;
};

} // namespace

void TVIVoNFSeProviderELAPIPropria::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderELAPIPropria>(u"TVIVoNFSeProviderELAPIPropria"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderELAPIPropria::CriarTransporte()
{
    Ssl().UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    return std::make_unique<TransporteComToken>(Ssl(), Caminho(), Metodo(), Configuracoes().Geral().Emitente.WSChaveAcesso());
}

bool TVIVoNFSeProviderELAPIPropria::temChave(TNFSeWebserviceResponse &r)
{
    if (!Configuracoes().Geral().Emitente.WSChaveAcesso().trimmed().isEmpty())
        return true;
    r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada: a interface própria do EL exige a chave de acesso (token)."_s);
    return false;
}

#define VX_EL_COM_CHAVE(Passo, Resposta)                                                                              \
    void TVIVoNFSeProviderELAPIPropria::Passo(Resposta &r)                                                          \
    {                                                                                                               \
        if (temChave(r))                                                                                            \
            TVIVoNFSeProviderPadraoNacional::Passo(r);                                                              \
    }
VX_EL_COM_CHAVE(PrepararEmitir, TNFSeEmiteResponse)
VX_EL_COM_CHAVE(PrepararConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse)
VX_EL_COM_CHAVE(PrepararConsultaNFSePorChave, TNFSeConsultaNFSeResponse)
VX_EL_COM_CHAVE(PrepararObterDANFSE, TNFSeObterDANFSEResponse)
VX_EL_COM_CHAVE(PrepararEnviarEvento, TNFSeEnviarEventoResponse)
VX_EL_COM_CHAVE(PrepararConsultarEvento, TNFSeConsultarEventoResponse)
VX_EL_COM_CHAVE(PrepararConsultarDFe, TNFSeConsultarDFeResponse)
VX_EL_COM_CHAVE(PrepararConsultarParam, TNFSeConsultarParamResponse)
#undef VX_EL_COM_CHAVE

} // namespace vx::nfse
