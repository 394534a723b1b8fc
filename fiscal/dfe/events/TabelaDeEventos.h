#pragma once

#include "fiscal/dfe/codes/DFeTypes.h"

#include <QString>

#include <cstdint>
#include <span>

namespace vx::dfe {

// What an event writes of its own inside detEvento: one group per shape of
// detail. Types that share a shape share the group; the fields of each group
// are written and read in one place (GruposDoEvento_p.h and the writer).
enum class GrupoDoEvento : std::uint8_t {
    Nenhum,                    // no detEvento
    CartaDeCorrecao,           // xCorrecao, xCondUso
    Cancelamento,              // nProt, xJust
    CancelamentoPorSubstituicao,
    Descricao,                 // descEvento only
    JustificativaOpcional,     // descEvento, xJust when given
    JustificativaObrigatoria,  // descEvento, xJust
    EPEC,
    PedidoDeProrrogacao,
    CancelamentoDePedido,
    ComprovanteDeEntrega,
    CancelamentoDeComprovante,
    AtorInteressado,
    InsucessoNaEntrega,
    CancelamentoDeInsucesso,
    ConciliacaoFinanceira,
    CancelamentoDeConciliacao,
    CancelamentoGenerico,
    // The tax-reform events: a head of their own and then
    QuitacaoIntegral,          // indQuitacao
    AceiteDeDebito,            // indAceitacao as a number
    ManifestoDeTransferencia,  // indAceitacao as a code
    PrevisaoDeEntrega,         // dPrevEntrega
    CreditoPresumido,          // gCredPres
    CreditoDeBensEServicos,    // gCredito
    ConsumoZFM,                // the item lists with their stock control
    PerecimentoNoFornecedor,
    ItemNaoFornecido,
    Consumo,
    PerecimentoNoAdquirente,
    Imobilizacao,
    ConsumoDeCombustivel,
};

// Where a batch whose first event is of a type goes.
enum class DestinoDoEvento : std::uint8_t {
    Autorizador,        // the document's own authority
    AmbienteNacional,   // AN
    SVRS,
    SVRSSalvoNFCe,      // SVRS for an NF-e, the state's authority for an NFC-e
    EPEC,               // AN, or the state's own EPEC service for SP's NFC-e
};

// What the printed event shows in its boxes.
enum class ImpressaoDoEvento : std::uint8_t {
    Padrao,
    CartaDeCorrecao,       // the correction and the conditions of use
    Justificativa,         // xJust
    EPEC,                  // the recipient and the totals
    PedidoCancelado,       // the id of the request cancelled
    Substituicao,          // xJust and the substituting key
    ComprovanteDeEntrega,  // who received, when, which document
    AtorInteressado,       // the parties allowed
    Insucesso,             // the reason of the failed delivery, no conditions box
    SemCondicoes,          // no conditions box
};

// The document families whose event readers take a type.
enum DocumentoDoEvento : std::uint8_t { NenhumDocumento = 0, DocumentoNFe = 1 };

// One event type, everything the writer, the readers, the event service, the
// print and the screens ask of it.
struct TipoDeEvento
{
    TVIVoTipoEvento tipo;
    const char16_t *codigo;          // tpEvento
    const char16_t *descricao;       // descEvento; null: none
    const char16_t *titulo;          // the display title; null: the description
    const char16_t *versao;          // version of its detail schema; null: none
    const char16_t *schema;          // its detail schema file, without version; null: none
    GrupoDoEvento grupo;
    const char16_t *arquivo;         // the batch file name's end; null: none
    bool arquivoPelaChave;           // that name starts with the key, else with the batch
    bool mantemAcentos;              // its fixed texts carry accents, kept while its detail is written
    bool doDestinatario;             // the recipient's manifest: the author is never read as a CPF
    DestinoDoEvento destino;
    ImpressaoDoEvento impressao;
    bool impressaoSemCondicoes;      // the print leaves the conditions-of-use box out
    const char16_t *tituloImpresso;  // the print's title; null: the description
    const char16_t *tituloDaCaixa;   // the conditions box's caption; null: "CONDIÇÕES DE USO"
    std::uint8_t documentos;         // DocumentoDoEvento flags
};

namespace TabelaDeEventos {

// Every row, one per type that has one.
std::span<const TipoDeEvento> Linhas();
// The row of a type; null when it has none.
const TipoDeEvento *Do(TVIVoTipoEvento tipo);
// The row a document family reads for an event code; null when none.
const TipoDeEvento *DoCodigo(const QString &codigo, DocumentoDoEvento documento);
// The detail group of a type (Nenhum for a type without row).
GrupoDoEvento Grupo(TVIVoTipoEvento tipo);

} // namespace TabelaDeEventos

} // namespace vx::dfe
