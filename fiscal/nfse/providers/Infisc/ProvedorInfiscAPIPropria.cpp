/*
 * Reuses the national standard provider whole and replaces one step, the preparation of the
 * request for the printed document.
 */
#include "fiscal/nfse/providers/Infisc/ProvedorInfiscAPIPropria.h"

#include "fiscal/nfse/layouts/nacional/IdentificadoresNacionais.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

TVIVoNFSeProviderInfiscAPIPropria::TVIVoNFSeProviderInfiscAPIPropria(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl,
                                                                     const vx::IniFile &d)
    : TVIVoNFSeProviderPadraoNacional(
          c, ssl, DefinicaoOuPadrao(d, TVIVoNFSeProviderPadraoNacional::DefinicaoPadrao()))
{
}

void TVIVoNFSeProviderInfiscAPIPropria::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderInfiscAPIPropria>(u"TVIVoNFSeProviderInfiscAPIPropria"_s);
}

// An empty key and a malformed one both end as X118, each with its own reason, and return before
// any request is defined.
void TVIVoNFSeProviderInfiscAPIPropria::PrepararObterDANFSE(TNFSeObterDANFSEResponse &r)
{
    const QString chave = r.ChaveNFSe.trimmed();
    // The key goes into the path: only a well-formed one.
    const QString motivo = chave.isEmpty() ? u"Chave da NFSe não informada."_s : nacional::MotivoDaChaveInvalida(chave);
    if (!motivo.isEmpty()) {
        r.Erro(u"X118"_s, motivo);
        return;
    }
    r.Metodo = TMetodo::tmObterDANFSE;
    DefinirPedido(u"/nfse/pdf/"_s + chave, QByteArrayLiteral("GET"));
    // A GET has no message to record, so the path stands as what was sent; it must stay equal to
    // the one given to DefinirPedido.
    r.ArquivoEnvio = u"/nfse/pdf/"_s + chave;
}

} // namespace vx::nfse
