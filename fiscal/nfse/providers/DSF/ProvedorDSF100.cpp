/*
 * Wraps the ABRASF 1.0 transport in another that changes the namespace of the message just before
 * it is sent. The message reaches the wrapper already prepared, and the inner transport does the
 * sending.
 */
#include "fiscal/nfse/providers/DSF/ProvedorDSF100.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// The row's wire, with the message's namespace in the system's form.
class TransporteDSF100 : public ITransporteNFSe
{
public:
    explicit TransporteDSF100(std::unique_ptr<ITransporteNFSe> fio) : m_fio(std::move(fio)) {}

    QString Enviar(const ChamadaNFSe &chamada) override
    {
        // The change is made on a copy, so the caller's message keeps the layout's namespace.
        ChamadaNFSe c = chamada;
        c.Mensagem = TVIVoNFSeProviderDSF::AlterarNameSpace(c.Mensagem);
        // The destructor runs after the inner call, also when that call throws, so the sent and
        // received texts of a failed call are still copied to this wrapper.
        struct Copiar
        {
            TransporteDSF100 &t;
            ~Copiar()
            {
                t.m_envio = t.m_fio->Envio();
                t.m_retorno = t.m_fio->Retorno();
            }
        } copiar{*this};
        return m_fio->Enviar(c);
    }

private:
    std::unique_ptr<ITransporteNFSe> m_fio;
};

} // namespace

void TVIVoNFSeProviderDSF::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderDSF>(u"TVIVoNFSeProviderDSF"_s);
}

QString TVIVoNFSeProviderDSF::AlterarNameSpace(const QString &mensagem)
{
    // Running it twice is harmless: the one-slash form no longer matches the search.
    return QString(mensagem).replace(u"http://www.abrasf.org.br/nfse.xsd"_s, u"http:/www.abrasf.org.br/nfse.xsd"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderDSF::CriarTransporte()
{
    return std::make_unique<TransporteDSF100>(TVIVoNFSeProviderABRASFv1::CriarTransporte());
}

} // namespace vx::nfse
