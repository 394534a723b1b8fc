#pragma once

#include "core/util/Currency.h"
#include "stock/purchasing/RecebimentoDeNota.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::nfe {
struct TConfiguracaoNotasFiscais;
struct ConferenciaDaAutorizacao;
class TVIVoNFe;
}

namespace vx::stock {

// One item of a supplier's NF-e as the import screen shows and edits it.
// Amounts are Currency (four decimals), quantities too.
struct ItemDaNFe
{
    QString cProd, cEAN, cEANTrib, xProd, DescDeFab, NCM, CEST, CFOP;
    QString uCom, uTrib;
    QString CSOSN;    // "101" … "900", empty when the issuer is not on the simple regime
    QString CST_ICMS; // origin followed by the ICMS CST ("000")
    QString cst;      // the same text, the one the registration reads
    QString cstOrig;  // origin "0" … "8"
    int orig = 0;
    QString CST_PIS, CST_COFINS;
    Currency qCom, vUnCom, qTrib, vUnTrib, vProd, vDesc, vOutro;
    Currency FatorX = Currency::fromInt(1);
    Currency vBC, pICMS, vICMS, vICMSDeson, vICMSOp, vBCST, pICMSST, vICMSST, pRedBC, RedBC;
    Currency pIPI, vIPI, pPIS, vPIS, pCOFINS, vCOFINS, VFRETE;
    // The store's product the item is received as (0: none yet).
    int CDItem = 0;
};

// An instalment of the supplier's billing group (cobr/dup).
struct DuplicataDaNFe
{
    QString nDup;
    QDate dVenc;
    Currency vDup;
};

// The header of a supplier's NF-e, with its items.
struct NFeDoFornecedor
{
    QString cNF;  // the invoice number nNF, as text
    int Modelo = 0;
    QString Serie;
    QString CNPJCPF, ie, xNome, xFant, xLgr, nro, xCpl, xBairro, xMun, UF, Fone, natOp;
    int CEP = 0, cMun = 0, cUF = 0, CRT = 0, cStat = 0, ModFrete = 0;
    QString CNPJDest, INSCDest;
    QDateTime dhEmi, DTSaiEnt;
    QString ChaveNFe; // "NFe" + the 44-digit key, as the document's Id
    QString Protocolo, xMotivo;
    QString digVal;   // the digest its signature covers, as the authority registers it
    int tpAmb = 0;    // the environment it was issued in: 1 production, 2 homologation
    Currency vBC, vICMS, vICMSDeson, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vFCP, vBCST, vST, vFCPST, vFCPSTRet,
        vProd, vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol, vPIS, vCOFINS, vOutro, vNF;
    // Not read from the document and not recorded: the import screen keeps
    // what the user notes in them.
    QString Recibo;
    Currency BCALCPIS, BCALCCofins;
    QList<ItemDaNFe> itens;
    QList<DuplicataDaNFe> duplicatas;

    // The 44 digits of the access key.
    QString Chave() const;
    // Over every item: vUnCom × qCom − vDesc (the line's discount counted once).
    Currency TotalDeProdutos() const;
};

// Reads a supplier's NF-e (normally nfeProc) from memory. Before a single
// value is taken the document must pass every import check: the published
// schema, a signature in the authorities' form over its one infNFe, a
// signer chaining to the trusted ICP-Brasil roots and holding the issuer's
// CNPJ root, and an authorisation protocol bound to it. A refusal raises an
// Error with the Portuguese reasons, and nothing is read. Items with a blank
// product code are left out. `config` gives the schemas and trusted roots.
NFeDoFornecedor LerNFeDoFornecedor(const QString &xml, const nfe::TConfiguracaoNotasFiscais &config);
// The same for a file, read under the limits of a fiscal document.
NFeDoFornecedor LerArquivoDaNFe(const QString &caminho, const nfe::TConfiguracaoNotasFiscais &config);
// The configuration an import reads with: the schemas shipped with the
// program and the trusted roots of the setting.
nfe::TConfiguracaoNotasFiscais ConfiguracaoDaImportacao();

// Consults the invoice at the authority of its key in the environment the
// invoice was issued in: a production invoice is looked up in production
// even while the shop itself works in homologation, where the authority
// would answer that it does not know it. `componente` is configured for the
// shop (certificate, layout); its own environment is given back afterwards.
nfe::ConferenciaDaAutorizacao ConferirNaSefaz(nfe::TVIVoNFe &componente, const NFeDoFornecedor &nota);

// Product searches; each gives a product code or 0 (among several, the
// highest code for bar codes and supplier codes, the lowest by description).
int ProdutoPorCodigoDeBarras(Session &session, const QString &codigo);
// The supplier's code compared without leading zeros on both sides, as
// goods receipt stores it.
int ProdutoPorCodigoDoFornecedor(Session &session, const QString &codigo, int cdfor);
int ProdutoPorDescricao(Session &session, const QString &descricao);
// The registered supplier of the issuer (tax id and state registration,
// "ISENTO" when blank); 0 when none.
int FornecedorDoEmitente(Session &session, const QString &cnpjcpf, const QString &ie);
// The product an item is received as: the bar code (taxable GTIN, the
// commercial one when that says "SEM GTIN", then the commercial one; each
// as the invoice gives it, then by its last 13 digits), the supplier's code,
// the description, the supplier's description.
int ProdutoDoItem(Session &session, const ItemDaNFe &item, int cdfor);
// Associates every item with no product yet (a hand association stays).
void PreAssociar(Session &session, NFeDoFornecedor &nota, int cdfor);

// Code rules of the registration and the recording.
// A text cut for n characters: before the last blank among its first n
// when it has n characters or more and such a blank, else its first n.
QString CortarNoEspaco(const QString &texto, int n);
// The entry CFOP a new product's item registers: 5xxx → 1xxx, else 2xxx;
// 1405 → 1403, 1655 → 1653.
QString CfopDeEntradaDoCadastro(const QString &cfopDoItem);
// The entry CFOP of an item line: 1202 stays; 5xxx → 1xxx, else 2xxx;
// 1405 → 1403, 2109 → 2102, 1109 → 1102, 1655 → 1653, 1110 → 1102.
QString CfopDeEntradaDoItem(const QString &cfopDoItem);
// The CST a new product is registered with.
QString CstDoNovoProduto(const QString &cst, const QString &cfop);
// The entry CST of an item line (from the CSOSN when the item has no CST).
QString CstDaEntrada(const QString &cst, const QString &csosn);

struct OpcoesDaImportacao
{
    // "chkNfOutra": the invoice went to another company and is received here.
    bool outraEmpresa = false;
};

// Records the invoice as a pre-received entry note (status "A") of the
// logged company for goods receipt to conclude, all in one transaction:
// the recipient checked against the company's CNPJ and state registration
// (their digits), a key already received refused, the supplier and every
// product found or registered (with their entry CFOP and balance rows), the
// header and one line per item. Any failure writes nothing and raises an
// Error with its message. Returns the note's NrReq.
int ImportarNFe(Session &session, const NFeDoFornecedor &nota, const OpcoesDaImportacao &opcoes,
                const AmbienteDoRecebimento &ambiente);

// Holds the access key until the caller's transaction ends, so that no
// other connection records a note under it meanwhile: an import started on
// another terminal waits here, then finds the note recorded. PostgreSQL
// takes a transaction lock on the key; SQLite's write lock, taken when the
// transaction begins, already keeps writers apart. Raises outside a
// transaction.
void ReservarChaveDaNFe(Session &session, const QString &chave);

// A downloaded text as the manifest screen imports it, from memory: read
// and verified, associated, recorded. Returns the note's NrReq; every
// refusal and failure raises with its message and writes nothing.
int ImportarTextoDaNFe(Session &session, const QString &xml, const nfe::TConfiguracaoNotasFiscais &config,
                       const OpcoesDaImportacao &opcoes, const AmbienteDoRecebimento &ambiente);

namespace MensagensDaImportacao {
inline const QString NaoEmitidaParaEmpresa = QStringLiteral("Nota Fiscal não emitida para esta empresa!");
// The refusal naming each field of the recipient that differs from the
// company's (its CNPJ, its state registration), the note's value beside the
// company's, so the user knows which register to look at.
QString DestinatarioDiferente(const QString &cnpjDaNota, const QString &cnpjDaEmpresa, const QString &ieDaNota,
                              const QString &ieDaEmpresa);
inline const QString JaRecebida = QStringLiteral("Atenção, Nota Fiscal já Recebida!!!");
inline const QString SemXml = QStringLiteral("Não existe XML carregado para importação.");
inline const QString XmlVazio = QStringLiteral("O XML retornado pela SEFAZ está vazio.");
} // namespace MensagensDaImportacao

} // namespace vx::stock
