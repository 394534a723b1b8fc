#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/GruposDeSobrescritas.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// ISSLencois: the note ("Nota" in NotaFiscal-Geracao.xsd) escaped as text
// inside apl2:xml beside the municipal registration and the password, over
// SOAP 1.2. Unit send and cancellation; no certificate.
class TVIVoNFSeProviderISSLencois : public TProvedorProprioDoRpsComoEscrito
{
public:
    TVIVoNFSeProviderISSLencois(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    static TabelaDeCampos TabelaDoRps();
    // The returned note ("Nota" of a reply) read into `n`; a missing group
    // reads as empty.
    static void LerNota(const vx::dfe::TVIVoXmlNode &nota, TNFSe &n, const QString &quebra);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    VX_NFSE_DOCUMENTO_PROPRIO
    // A text longer than its field does not go.
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    VX_NFSE_MENSAGEM_EMITIR
    VX_NFSE_CANCELAR
    VX_NFSE_MENSAGENS_DE_ERRO

};

} // namespace vx::nfse
