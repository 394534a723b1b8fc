/*
 * Turns a supplier's NF-e XML into a recorded goods-receipt note. LerNFeDoFornecedor and
 * LerArquivoDaNFe load the document, verificado refuses one that fails its checks or is not
 * authorised, and mapear copies the rest into an NFeDoFornecedor. PreAssociar can then fill in the
 * items' products. ImportarNFe writes supplier, products, header, lines and instalments in that
 * order, inside one transaction, because later steps use the codes that earlier ones return. In
 * the lookups a code of 0 means "not found". ConferirNaSefaz stands apart and works on the NF-e
 * component, not on the tables.
 */
#include "stock/purchasing/ImportacaoDaNFe.h"

#include "stock/purchasing/CustoDaNota.h"

#include "core/db/Session.h"
#include "core/dm/NotasDeEntrada.h"
#include "core/entities/TT_PDC.h"
#include "core/procedures/LeadingZeros.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/component/Configuracoes.h"
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfe/codes/NFeCodes.h"
#include "fiscal/nfe/component/ConferenciaDaAutorizacao.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/NotasFiscais.h"

#include <QScopeGuard>
#include <QSqlQuery>

namespace vx::stock {

using namespace Qt::StringLiterals;
namespace sql = procedures::sql;

namespace {

QVariant dinheiro(Currency c) { return c.toVariant(); }

// A blank code and the text "SEM GTIN" both mean that there is no bar code. Without this test,
// products registered without one could match each other by that shared text.
bool semGtin(const QString &codigo)
{
    const QString c = codigo.trimmed();
    return c.isEmpty() || c.compare(u"SEM GTIN"_s, Qt::CaseInsensitive) == 0;
}

// The bar code an item is looked up by: the taxable GTIN, or the commercial
// one when the taxable says "SEM GTIN".
QString codigoDeBarrasDoItem(const ItemDaNFe &i)
{
    return i.cEANTrib.trimmed().compare(u"SEM GTIN"_s, Qt::CaseInsensitive) == 0 ? i.cEAN : i.cEANTrib;
}

// x ÷ y × 100 in one exact step (four places), 0 when y is 0: a zero base
// or value gives no percentage. The ratio alone at four places would leave
// two for the percentage (34,50 off 1.234,50 is 2,7946 %, not 2,79 %).
Currency porCento(Currency x, Currency y)
{
    // Proporcao leaves a zero divisor to its caller, so y has to be tested before the call.
    return y == Currency() ? Currency() : Proporcao(x, Currency::fromInt(100), y);
}

int inteiro(const QVariant &v) { return v.isNull() ? 0 : v.toInt(); }

// The supplier's code as a product keeps it: without leading zeros (as goods
// receipt stores it) and whole, a 13- or 14-digit GTIN included.
QString codigoDoFabricante(const QString &cProd)
{
    // Registration and ProdutoPorCodigoDoFornecedor both go through here: "000123" becomes "123"
    // on either side. If one of them normalised differently, a product would not be found again by
    // the code it was stored with.
    return procedures::TiraZerosAEsq(cProd.trimmed().left(20));
}

// The postal code as the supplier register keeps it: its eight digits, the
// leading zero of a São Paulo code (03010-000) included; none when the
// invoice gives none.
QString cepDoEndereco(int cep)
{
    return cep > 0 ? QString::number(cep).rightJustified(8, u'0') : QString();
}

// Copies the parsed document into a flat record, so that the rest of the import works without the
// NF-e model. Enumerated values go through their XML text to become numbers. Amounts are taken as
// the invoice states them; the two worked out here are RedBC and FatorX.
NFeDoFornecedor mapear(const nfe::TNFe &n)
{
    using namespace vx::nfe;
    NFeDoFornecedor r;
    r.cNF = QString::number(n.Ide.nNF);
    r.Modelo = n.Ide.modelo;
    r.Serie = QString::number(n.Ide.serie);
    r.cUF = n.Ide.cUF;
    r.CNPJCPF = n.Emit.CNPJCPF;
    r.ie = n.Emit.IE;
    r.xNome = n.Emit.xNome;
    r.xFant = n.Emit.xFant;
    const auto &e = n.Emit.EnderEmit;
    r.xLgr = e.xLgr;
    r.nro = e.nro;
    r.xCpl = e.xCpl;
    r.xBairro = e.xBairro;
    r.CEP = e.CEP;
    r.xMun = e.xMun;
    r.cMun = e.cMun;
    r.UF = e.UF;
    r.Fone = e.fone;
    r.CRT = CRTToStr(n.Emit.CRT).toInt();
    r.natOp = n.Ide.natOp;
    r.ModFrete = modFreteToStr(n.Transp.modFrete).toInt();
    r.CNPJDest = n.Dest.CNPJCPF;
    r.INSCDest = n.Dest.IE;
    const TICMSTot &t = n.Total.ICMSTot;
    r.vBC = t.vBC;
    r.vICMS = t.vICMS;
    r.vICMSDeson = t.vICMSDeson;
    r.vFCPUFDest = t.vFCPUFDest;
    r.vICMSUFDest = t.vICMSUFDest;
    r.vICMSUFRemet = t.vICMSUFRemet;
    r.vFCP = t.vFCP;
    r.vBCST = t.vBCST;
    r.vST = t.vST;
    r.vFCPST = t.vFCPST;
    r.vFCPSTRet = t.vFCPSTRet;
    r.vProd = t.vProd;
    r.vFrete = t.vFrete;
    r.vSeg = t.vSeg;
    r.vDesc = t.vDesc;
    r.vII = t.vII;
    r.vIPI = t.vIPI;
    r.vIPIDevol = t.vIPIDevol;
    r.vPIS = t.vPIS;
    r.vCOFINS = t.vCOFINS;
    r.vOutro = t.vOutro;
    r.vNF = t.vNF;
    r.dhEmi = n.Ide.dEmi;
    // This date can be invalid; gravarCabecalho then falls back on the emission date.
    r.DTSaiEnt = n.Ide.dSaiEnt;
    // The identifier is kept as it comes; Chave() removes its "NFe" prefix where the bare digits
    // are needed.
    r.ChaveNFe = n.infNFe.ID;
    r.Protocolo = n.procNFe.nProt;
    r.digVal = n.signature.DigestValue.trimmed();
    r.tpAmb = dfe::TpAmbToStr(n.Ide.tpAmb).toInt();
    r.xMotivo = n.procNFe.xMotivo;
    r.cStat = n.procNFe.cStat;
    for (int k = 0; k < n.Cobr.Dup.Count(); ++k) {
        const TDupCollectionItem &d = n.Cobr.Dup.Items(k);
        r.duplicatas << DuplicataDaNFe{d.nDup.trimmed(), d.dVenc.date(), d.vDup};
    }

    for (int k = 0; k < n.Det.Count(); ++k) {
        const TDetCollectionItem &d = n.Det.Items(k);
        const TProd &p = d.Prod;
        // An item without a product code is dropped here, so it reaches neither the sums of the
        // header nor the recorded lines.
        if (p.cProd.trimmed().isEmpty())
            continue;
        ItemDaNFe i;
        i.cProd = p.cProd;
        i.xProd = p.xProd;
        i.DescDeFab = p.xProd;
        // Units are kept to 3 characters here and cut to 2 where they are stored with the product
        // and the line.
        i.uTrib = p.uTrib.left(3);
        i.uCom = p.uCom.left(3);
        i.qTrib = p.qTrib;
        i.qCom = p.qCom;
        i.vUnCom = p.vUnCom.toCurrency();
        i.vUnTrib = p.vUnTrib.toCurrency();
        i.vDesc = p.vDesc;
        i.vProd = p.vProd;
        i.vOutro = p.vOutro;
        i.CFOP = p.CFOP;
        i.NCM = p.NCM;
        i.cEAN = p.cEAN;
        i.cEANTrib = p.cEANTrib;
        i.CEST = p.CEST;
        const TICMS &icms = d.Imposto.ICMS;
        i.CSOSN = CSOSNIcmsToStr(icms.CSOSN);
        i.cstOrig = OrigToStr(icms.orig);
        i.orig = i.cstOrig.toInt();
        const QString cst = CSTICMSToStr(icms.CST);
        // The origin digit goes before the CST: origin 0 and CST 60 give "060". Without a CST the
        // field stays empty, and CstDoNovoProduto and CstDaEntrada test for that to take their
        // other branch.
        i.CST_ICMS = cst.isEmpty() ? QString() : i.cstOrig + cst;
        i.cst = i.CST_ICMS;
        i.vBC = icms.vBC;
        i.pICMS = icms.pICMS;
        i.vICMS = icms.vICMS;
        i.vICMSDeson = icms.vICMSDeson;
        i.vBCST = icms.vBCST;
        i.pICMSST = icms.pICMSST;
        i.vICMSST = icms.vICMSST;
        i.pRedBC = icms.pRedBC;
        // The part of the base that the reduction percentage stands for: a base of 200 at 10 %
        // gives 20.
        i.RedBC = icms.pRedBC > Currency() ? Percentual(icms.vBC, icms.pRedBC) : Currency();
        i.pIPI = d.Imposto.IPI.pIPI;
        i.vIPI = d.Imposto.IPI.vIPI;
        i.CST_PIS = CSTPISToStr(d.Imposto.PIS.CST);
        i.pPIS = d.Imposto.PIS.pPIS;
        i.vPIS = d.Imposto.PIS.vPIS;
        i.CST_COFINS = CSTCOFINSToStr(d.Imposto.COFINS.CST);
        i.pCOFINS = d.Imposto.COFINS.pCOFINS;
        i.vCOFINS = d.Imposto.COFINS.vCOFINS;
        // Taxable units in one commercial unit: 10 boxes taxed as 120 pieces give 12. A commercial
        // quantity of zero cannot divide, so the factor is then 1.
        i.FatorX = i.qCom > Currency() ? i.qTrib / i.qCom : Currency::fromInt(1);
        r.itens << i;
    }
    return r;
}

// The one document of a loaded list, verified before anything is read.
NFeDoFornecedor verificado(nfe::TNotasFiscais &lista)
{
    // A load that raised no error can still leave the list empty. What the list kept about the
    // failure goes along as the detail of the error.
    if (lista.Count() == 0)
        throw Error(u"XML Inválido!!!"_s, lista.ErroCarga());
    const nfe::NotaFiscal &nota = lista.Items(0);
    const nfe::TVerificacaoNFe v = nota.VerificarImportacao();
    // The refusal reaches the user with a reason in each case: the problems found, else the
    // missing protocol, else a general sentence.
    if (!v.Valido(true)) {
        QStringList motivos = v.Problemas;
        if (!v.ProtocoloPresente && motivos.isEmpty())
            motivos << u"O XML não traz o protocolo de autorização da nota."_s;
        if (motivos.isEmpty())
            motivos << u"A nota não passou na verificação."_s;
        throw Error(u"A NF-e foi recusada:\n"_s + motivos.join(u'\n'));
    }
    // 100 authorised, 150 authorised out of time.
    if (nota.NFe().procNFe.cStat != 100 && nota.NFe().procNFe.cStat != 150)
        throw Error(u"A NF-e não está autorizada (situação %1: %2)."_s.arg(nota.NFe().procNFe.cStat)
                        .arg(nota.NFe().procNFe.xMotivo));
    return mapear(nota.NFe());
}

// The lookups ask for MAX, MIN or COUNT, which return one row even when nothing matches. MAX and
// MIN are then NULL, and inteiro makes that 0, so 0 stands for "none" in each of them.
int primeiroCodigo(Session &s, const QString &sqlTexto, const QVariantList &valores)
{
    return inteiro(s.scalar(sqlTexto, valores));
}

// Description compared as stored: "!" dropped, "&" read as "e"; the typed
// text loses its "!" and its apostrophes become blanks.
QString descricaoNormalizada(QString t)
{
    t.remove(u'!');
    t.replace(u'\'', u' ');
    return t;
}

// The receiving company as T_EMP holds it. custoper and impstven are copied to the note's header,
// and aliqinterna is the rate from which icmsNtf is worked out.
struct Empresa
{
    int cdemp = 0, cdmatriz = 0;
    QString cnpj, ie;
    Currency custoper, impstven, aliqinterna;
};

// A company code without a row stops the import before anything is written.
Empresa lerEmpresa(Session &s, int cdemp)
{
    QSqlQuery q = s.exec(u"SELECT CDEMP, CDMATRIZ, CNPJEMP, IEEMP, CUSTOPER, IMPSTVEN, ALIQINTERNA FROM T_EMP "
                         "WHERE CDEMP = ?"_s,
                         {cdemp});
    if (!q.next())
        throw Error(u"Empresa atual não está carregada."_s);
    Empresa e;
    e.cdemp = q.value(0).toInt();
    e.cdmatriz = inteiro(q.value(1));
    e.cnpj = q.value(2).toString();
    e.ie = q.value(3).toString();
    e.custoper = sql::money(q.value(4));
    e.impstven = sql::money(q.value(5));
    e.aliqinterna = sql::money(q.value(6));
    return e;
}

// The supplier as its row stands in T_FOR. Both codes go to the note and to the products, and the
// first word of `defor` becomes the maker of products that have none.
struct Fornecedor
{
    int cdfor = 0, cdemp = 0;
    QString defor;
};

// Finds the issuer as a supplier (tax id and registration, else the long,
// else the short name) and completes it, or registers it.
Fornecedor cadastrarFornecedor(Session &s, const NFeDoFornecedor &n, const Empresa &emp, const QDateTime &agora)
{
    const QString cnpj = n.CNPJCPF.trimmed().left(18);
    QString ie = n.ie.trimmed().left(18);
    // FornecedorDoEmitente makes the same substitution in its search, so a supplier stored with
    // "ISENTO" is found again when its next invoice also leaves the registration blank.
    if (ie.isEmpty())
        ie = u"ISENTO"_s;
    const QString nome = n.xNome.trimmed();
    // The long form is both searched for and stored as DEFOR. The cut must stay the same for both
    // uses, or a long name would not be found on the next import.
    const QString longo = CortarNoEspaco(nome, 60);
    const QString curto = CortarNoEspaco(nome, 30);
    const QString fone = n.Fone.trimmed().left(10);

    int cdfor = FornecedorDoEmitente(s, cnpj, ie);
    // Names compare as the register's users type them, in any case.
    const QString peloNome = u"SELECT MAX(CDFOR) FROM T_FOR WHERE "_s + s.dialect().ciEquals(u"DEFOR"_s, u"?"_s);
    // A name is tried only while no code has been found. Of several suppliers with the same name,
    // MAX picks the highest code.
    if (cdfor == 0)
        cdfor = primeiroCodigo(s, peloNome, {longo});
    if (cdfor == 0)
        cdfor = primeiroCodigo(s, peloNome, {curto});

    if (cdfor > 0) {
        // The supplier may have been found by name alone, so its tax id and registration are
        // filled in only where they are blank. The state and city codes are replaced by those of
        // the invoice.
        s.command(u"UPDATE T_FOR SET CNPJ_CPFFOR = CASE WHEN COALESCE(TRIM(CNPJ_CPFFOR), '') = '' THEN ? ELSE "
                  "CNPJ_CPFFOR END, INSC_RGFOR = CASE WHEN COALESCE(TRIM(INSC_RGFOR), '') = '' THEN ? ELSE "
                  "INSC_RGFOR END, CODUF = ?, CDCIDADE = ? WHERE CDFOR = ?"_s,
                  {cnpj, ie, n.cUF, n.cMun, cdfor});
    } else {
        // A supplier that cannot be registered ends the import (the caller's
        // transaction takes everything back): a note recorded without its
        // supplier would leave its payables to no one.
        try {
            // The street is cut to its 60 characters, not the number after it
            // (within the column's 100).
            QSqlQuery q = s.exec(
                u"INSERT INTO T_FOR (CDEMP, DEFOR, FANT, CNPJ_CPFFOR, INSC_RGFOR, ENDFOR, COMPEND, BAIFOR, CEPFOR, "
                "CIDFOR, ESTFOR, CODUF, CDCIDADE, DDDFOR, FONEFOR, DATACADFOR, DTALTFOR, USUCADFOR, ATIVOFOR) VALUES "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'XML', 'S') RETURNING CDFOR"_s,
                {emp.cdmatriz != 0 ? emp.cdmatriz : emp.cdemp, longo, curto, cnpj, ie,
                 (n.xLgr.trimmed().left(60) + u' ' + n.nro.trimmed()).left(100), n.xCpl.trimmed().left(60),
                 n.xBairro.trimmed().left(30), cepDoEndereco(n.CEP).left(10), n.xMun.trimmed().left(30),
                 n.UF.trimmed().left(2), n.cUF, n.cMun, fone.left(2), fone.mid(2), agora, agora});
            if (!q.next())
                throw Error(u"o banco não devolveu o código do fornecedor."_s);
            cdfor = q.value(0).toInt();
        } catch (const Error &e) {
            throw Error(u"Erro ao inserir Cliente: "_s + e.message(), e.detail());
        }
    }
    // The row is read back after either branch, so that the company and the name returned are the
    // stored ones, even for a supplier registered under another spelling.
    QSqlQuery q = s.exec(u"SELECT CDFOR, CDEMP, DEFOR FROM T_FOR WHERE CDFOR = ?"_s, {cdfor});
    if (!q.next())
        throw Error(u"Fornecedor %1 não encontrado."_s.arg(cdfor));
    return {q.value(0).toInt(), inteiro(q.value(1)), q.value(2).toString()};
}

QString primeiraPalavra(const QString &texto)
{
    const QString t = texto.trimmed();
    const qsizetype espaco = t.indexOf(u' ');
    return espaco < 0 ? t : t.left(espaco);
}

// The maker a product takes from its supplier: the first word of its name,
// in the 20 characters the product's column holds (a longer word would
// refuse the whole import).
QString marcaDoFornecedor(const Fornecedor &f) { return primeiraPalavra(f.defor).left(20); }

// The entry CFOP of a new product's item, registered when missing.
void registrarCfop(Session &s, const QString &codigo, const NFeDoFornecedor &n, const ItemDaNFe &i)
{
    // A code already registered is left alone, so a later invoice does not change its description
    // or rate.
    if (primeiroCodigo(s, u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = ?"_s, {codigo}) > 0)
        return;
    QString natureza = n.natOp.trimmed();
    // Accents go: the operation names of the register are plain.
    natureza = natureza.normalized(QString::NormalizationForm_D);
    // The decomposed form splits an accented letter into letter and mark, so dropping the marks
    // leaves the plain letter: "ç" becomes "c".
    natureza.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    QString descricao;
    if (natureza.size() >= 60) {
        // A name of 60 characters or more ends at the last space within its first 60, so that no
        // word is cut in half.
        const qsizetype espaco = natureza.left(60).lastIndexOf(u' ');
        if (espaco > 0)
            descricao = natureza.left(espaco);
    } else {
        descricao = natureza;
    }
    // Codes below 4999 are recorded as entries and the others as exits: 1102 gives "E", 5102 gives
    // "S".
    s.command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ICMSCFOP, ENTSAI) VALUES (?, ?, ?, ?)"_s,
              {codigo, descricao, dinheiro(i.pICMS), codigo.toInt() < 4999 ? u"E"_s : u"S"_s});
}

// Registers a product from an invoice line and returns its code. Cost and purchase value both
// start at the taxable unit price, since the taxable unit also becomes the product's unit of sale.
int cadastrarProduto(Session &s, const NFeDoFornecedor &n, const ItemDaNFe &i, const Fornecedor &f,
                     const AmbienteDoRecebimento &a, const QDateTime &agora)
{
    const QDate hoje = agora.date();
    // Twice the unit price cut to cents, in line with the margin of 100 written below: 12,3456 is
    // cut to 12,34 and gives 24,68. The minimum price starts at the same value.
    const Currency preco = i.vUnTrib.truncated(2) * 2;
    // Values are bound by position, and columns with a literal in the VALUES list have no entry
    // among them. A new column has to be added at the matching place in the column list, the
    // VALUES list and the values.
    QSqlQuery q = s.exec(
        u"INSERT INTO T_ITENS (CDEMP, DEITEM, DEFAT, MRCITEM, UNDVEN, MEDCMP, BARCODEIT, QTEMBITEM, VALCMP, CUSTO, "
        "MARGEM, PRECO, PRECOMIN, ULTCMP, DATACADIT, USUCADIT, NEGATIVO, ATIVOSN, CODCST, CLASFIS, CODNCM, SALDOULTENT, "
        "DATAULTENT, ATIVOPROD, EMPIT, COD_DO_FAB, HOSTNAME, CDFOR, EMPFOR, DTALTERACAO, DISPVEN, CEST, CreatedAt, "
        "updatedAt) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 100, ?, ?, ?, ?, 'XML', 'N', 'S', ?, ?, ?, ?, ?, 'S', 0, ?, "
        "?, ?, ?, ?, 'S', ?, ?, ?) RETURNING CDITEM"_s,
        {i.xProd.trimmed().left(60).trimmed(), i.DescDeFab.trimmed().left(250).trimmed(),
         marcaDoFornecedor(f), i.uTrib.left(2).trimmed(), i.uCom.left(2).trimmed(),
         i.cEANTrib.trimmed().right(13).trimmed(), dinheiro(i.FatorX), dinheiro(i.vUnTrib), dinheiro(i.vUnTrib),
         dinheiro(preco), dinheiro(preco), n.dhEmi, QDateTime(hoje, QTime(0, 0)), CstDoNovoProduto(i.cst, i.CFOP),
         i.NCM.left(8), i.NCM.left(8), dinheiro(i.qTrib), QDateTime(hoje, QTime(0, 0)), codigoDoFabricante(i.cProd),
         a.hostname.left(20), f.cdfor, f.cdemp, QDateTime(hoje, QTime(0, 0)), i.CEST.left(7), agora, agora});
    if (!q.next())
        throw Error(u"Erro ao inserir o produto \"%1\": o banco não devolveu o código."_s.arg(i.xProd.trimmed()));
    const int cditem = q.value(0).toInt();
    q.finish();
    registrarCfop(s, CfopDeEntradaDoCadastro(i.CFOP), n, i);
    // A balance row in every company, with the product's own company.
    s.command(u"INSERT INTO T_SALDOIT (CDITEM, CDEMP, EMPITEM, SALDO, DTALTSLD) SELECT ?, e.CDEMP, 1, 0, ? FROM T_EMP e "
              "WHERE NOT EXISTS (SELECT 1 FROM T_SALDOIT x WHERE x.CDITEM = ? AND x.CDEMP = e.CDEMP)"_s,
              {cditem, agora, cditem});
    return cditem;
}

// Reads the product, decides its fields in memory and writes them back in one UPDATE. Maker, bar
// code and supplier are completed only when missing, while NCM and the purchase unit follow the
// invoice. Cost and prices are not touched here.
void atualizarProduto(Session &s, int cditem, const ItemDaNFe &i, const Fornecedor &f, const AmbienteDoRecebimento &a,
                      const QDateTime &agora)
{
    QSqlQuery q = s.exec(u"SELECT MRCITEM, BARCODEIT, CDFOR, UNDVEN, MEDCMP, CEST FROM T_ITENS WHERE CDITEM = ?"_s,
                         {cditem});
    if (!q.next())
        throw Error(u"Produto %1 não encontrado."_s.arg(cditem));
    QString mrc = q.value(0).toString();
    QString barras = q.value(1).toString();
    const int cdfor = inteiro(q.value(2));
    QString undven = q.value(3).toString();
    QString medcmp = q.value(4).toString();
    QString cest = q.value(5).toString();
    q.finish();
    if (mrc.trimmed().isEmpty())
        mrc = marcaDoFornecedor(f);
    // Blank, "0" and "SEM GTIN" count as no bar code. The last 13 characters are kept, the same
    // cut that ProdutoDoItem searches with, so a 14-digit GTIN stored here is found again.
    const QString b = barras.trimmed();
    if (b.isEmpty() || b == u"0" || b.compare(u"SEM GTIN"_s, Qt::CaseInsensitive) == 0)
        barras = i.cEANTrib.trimmed().right(13).trimmed();
    // The stock enters in the invoice's taxable unit: a product without a
    // unit of sale, or one billed in UN, PC or KG, is sold in that unit from
    // now on; any other unit of the supplier's leaves the shop's.
    const QString tributavel = i.uTrib.left(2).trimmed();
    if (undven.trimmed().isEmpty() || tributavel == u"UN" || tributavel == u"PC" || tributavel == u"KG")
        undven = tributavel;
    const QString compra = i.uCom.left(2).trimmed();
    if (compra != medcmp.trimmed())
        medcmp = compra;
    if (i.CEST.left(7) != cest.trimmed())
        cest = i.CEST.left(7);
    QString sqlTexto = u"UPDATE T_ITENS SET MRCITEM = ?, BARCODEIT = ?, CLASFIS = ?, CODNCM = ?, EMPIT = 0, "
                       "HOSTNAME = ?, UNDVEN = ?, MEDCMP = ?, DTALTERACAO = ?, CEST = ?, updatedAt = ?"_s;
    QVariantList valores{mrc,    barras, i.NCM.left(8), i.NCM.left(8), a.hostname.left(20), undven, medcmp,
                         QDateTime(agora.date(), QTime(0, 0)), cest, agora};
    // A product that already has a supplier keeps it, together with that supplier's code for the
    // product. Text and values must grow in the same order, which is why the CDITEM of the WHERE
    // is appended last.
    if (cdfor == 0) {
        sqlTexto += u", CDFOR = ?, EMPFOR = ?, COD_DO_FAB = ?"_s;
        valores << f.cdfor << f.cdemp << codigoDoFabricante(i.cProd);
    }
    sqlTexto += u" WHERE CDITEM = ?"_s;
    valores << cditem;
    s.command(sqlTexto, valores);
}

// The invoice must be addressed to the receiving company by both CNPJ and state registration,
// unless the option allows another company. Both sides are reduced to digits first, so a number
// with punctuation equals the same number without it.
void verificarDestinatario(const NFeDoFornecedor &n, const Empresa &e, const OpcoesDaImportacao &o)
{
    if (o.outraEmpresa)
        return;
    if (TextFold::digitsOnly(e.cnpj) != TextFold::digitsOnly(n.CNPJDest) || TextFold::digitsOnly(e.ie) != TextFold::digitsOnly(n.INSCDest))
        throw Error(MensagensDaImportacao::DestinatarioDiferente(n.CNPJDest, e.cnpj, n.INSCDest, e.ie));
}

struct Somas
{
    Currency totpro, TotalProSub, substrib;
};

// Splits the products by whether their line carries ICMS ST, so that a line counts in one of the
// two product totals. A line of 100 with 12 of ST and one of 50 without give TotalProSub 100,
// substrib 12 and totpro 50.
Somas somasDosItens(const NFeDoFornecedor &n)
{
    Somas s;
    for (const ItemDaNFe &i : n.itens) {
        if (i.vICMSST > Currency()) {
            s.TotalProSub += i.vProd;
            s.substrib += i.vICMSST;
        } else {
            s.totpro += i.vProd;
        }
    }
    return s;
}

QString status(const NFeDoFornecedor &n)
{
    switch (n.cStat) {
    case 100: return u"00"_s;
    case 101: return u"02"_s;
    case 301:
    case 302: return u"04"_s;
    default: return {};
    }
}

// Fills one TT_PDC from the invoice, inserts it and returns its number. Several fields hold the
// same value under different names, such as vNF, totnf, VLCONT and VL_DOC. A change to one of them
// has to reach the whole group, or they would contradict each other.
int gravarCabecalho(Session &s, const NFeDoFornecedor &n, const Empresa &emp, const Fornecedor &f,
                    const AmbienteDoRecebimento &a, const QDateTime &agora)
{
    TT_PDC pdc;
    pdc.SetCodFor(f.cdfor);
    pdc.Setempfor(f.cdemp);
    pdc.Setemprec(emp.cdemp);
    pdc.Setcdemp(emp.cdemp);
    pdc.Setempent(emp.cdemp);
    pdc.Setempfat(emp.cdemp);
    pdc.SetCOMP(n.dhEmi.toString(u"MM/yyyy"_s));
    pdc.SetnrNFC(n.cNF.left(12));
    pdc.SetNUMNF(n.cNF.left(12));
    pdc.Setserie(n.Serie.left(5));
    pdc.Setmodelo(QString::number(n.Modelo));
    pdc.SetdtReq(n.dhEmi);
    pdc.SetDTEMI(n.dhEmi);
    pdc.SetprvFat(n.dhEmi);
    pdc.SetprvEnt(n.dhEmi);
    pdc.SetDtche(n.dhEmi);
    pdc.SetDTENT(n.DTSaiEnt.isValid() ? n.DTSaiEnt : n.dhEmi);
    pdc.SetDtSta(QDateTime(agora.date(), QTime(0, 0)));
    pdc.SetUsuSta(a.usuario.left(10));
    pdc.SetmodFrete(n.ModFrete);
    // Freight mode 0 is recorded as "C" and any other mode as "F".
    pdc.Settpfre(n.ModFrete != 0 ? u"F"_s : u"C"_s);
    pdc.SetVLFRETE(n.vFrete);
    pdc.SetvFrete(n.vFrete);
    pdc.SetvlFre(n.vFrete);
    pdc.SetvSeg(n.vSeg);
    pdc.SetVLSEGURO(n.vSeg);
    pdc.SetVL_MERC(n.vProd);
    pdc.SetvlDesc(n.vDesc);
    pdc.SetvDesc(n.vDesc);
    pdc.SetvlIPI(n.vIPI);
    pdc.SetvIPI(n.vIPI);
    pdc.SetVL_IPI(n.vIPI);
    pdc.SetvOutro(n.vOutro);
    pdc.Setdespesas(n.vOutro);
    pdc.Setidnfe(n.Chave());
    pdc.SetnatOp(n.natOp.left(30));
    pdc.Settotnf(n.vNF);
    pdc.SetVLCONT(n.vNF);
    pdc.SetvFCP(n.vFCP);
    pdc.SetvFCPST(n.vFCPST);
    pdc.SetvFCPSTRet(n.vFCPSTRet);
    pdc.SetCRT(n.CRT);
    pdc.SetVL_DOC(n.vNF);
    pdc.SetVL_PIS(n.vPIS);
    pdc.SetVL_COFINS(n.vCOFINS);
    pdc.SetvPIS(n.vPIS);
    pdc.SetvCOFINS(n.vCOFINS);
    pdc.SetVL_BC_ICMS_ST(n.vBCST);
    pdc.SetvBCST(n.vBCST);
    pdc.SetvST(n.vST);
    pdc.SetVL_ICMS_ST(n.vST);
    pdc.SetBCALC(n.vBC);
    pdc.SetVL_BC_ICMS(n.vBC);
    pdc.SetvBC(n.vBC);
    pdc.SetbaseCalc(n.vBC);
    pdc.SetvlIcms(n.vICMS);
    pdc.SetvICMS(n.vICMS);
    pdc.SetVL_ICMS(n.vICMS);
    pdc.SetvICMSDeson(n.vICMSDeson);
    pdc.SetESTFOR(n.UF.left(2));
    pdc.SetCGCFOR(n.CNPJCPF.left(18));
    pdc.SetIEFOR(n.ie.left(18));
    pdc.SetESP(u"NF"_s);
    pdc.SetStaReq(u"A"_s);
    pdc.SetSTATUS(u"A"_s);
    pdc.SetCODERRO(n.cStat);
    pdc.SetCOD_SIT(status(n));
    pdc.Setcustoop(emp.custoper);
    pdc.SetimpRenda(emp.impstven);
    pdc.SetHOSTNAME(a.hostname.left(20));

    const Somas somas = somasDosItens(n);
    pdc.Settotpro(somas.totpro);
    pdc.SetTotalProSub(somas.TotalProSub);
    pdc.Setsubstrib(somas.substrib);
    pdc.SetVLNOTIFICACAOST(somas.substrib);
    Currency aliq;
    // The header's rate is the effective one, taken from the totals: ICMS of 180 on a base of
    // 1.000 gives 18. With a base of zero porCento returns 0.
    if (n.vICMS > Currency())
        aliq = porCento(n.vICMS, n.vBC).roundedHalfAwayFromZero(2);
    if (aliq < Currency())
        aliq = Currency();
    pdc.SetAliq(aliq);
    // An invoice that states no products total takes the sum of its items, those with ST and those
    // without.
    pdc.SetvProd(n.vProd == Currency() ? somas.TotalProSub + somas.totpro : n.vProd);
    pdc.SetvNF(n.vNF);
    if (n.vICMSDeson > Currency()) {
        // The exempted ICMS, as a percentage of the products, is taken off the company's internal
        // rate. With a rate of 18, an exemption of 70 on products of 1.000 is 7 %, so icmsNtf is
        // 11, and a base of 1.000 gives VlrNtf 1.000 × 89 / 100 = 890.
        const Currency icmsNtf = emp.aliqinterna - porCento(n.vICMSDeson, n.vProd);
        pdc.SeticmsNtf(icmsNtf);
        pdc.SetVlrNtf(Proporcao(n.vBC, Currency::fromInt(100) - icmsNtf, Currency::fromInt(100)));
    }
    // What the note total has beyond the ICMS base, with zero as the floor: a total of 1.100 on a
    // base of 1.000 gives 100.
    const Currency outras = n.vBC >= n.vNF ? Currency() : n.vNF - n.vBC;
    pdc.SetISENTAS(outras);
    pdc.SetOUTRAS(outras);
    Currency abatido;
    // Items without a commercial quantity are skipped because ImportarNFe records no line for
    // them.
    for (const ItemDaNFe &i : n.itens)
        if (i.qCom > Currency())
            abatido += i.vICMSDeson;
    pdc.SetVL_ABAT_NT(abatido);
    InserirNotaDeEntrada(s, pdc);
    // The number is read from the record after the insert, so these two steps cannot change
    // places.
    return pdc.NrReq();
}

// Writes one line of the note and returns the CFOP it used, which ImportarNFe needs for the
// header. The product must already be registered, since its company and cost are read from T_ITENS
// and copied to the line.
QString gravarItem(Session &s, int nrreq, const Empresa &emp, const NFeDoFornecedor &n, const ItemDaNFe &i,
                   int cditem, const AmbienteDoRecebimento &a)
{
    QSqlQuery q = s.exec(u"SELECT CDEMP, CUSTO FROM T_ITENS WHERE CDITEM = ?"_s, {cditem});
    if (!q.next())
        throw Error(u"Produto %1 não encontrado."_s.arg(cditem));
    const int empitem = inteiro(q.value(0));
    const Currency custo = sql::money(q.value(1));
    q.finish();

    // The item's own translation is used when the register has it. Otherwise the register's
    // translation is taken, with 1110 turned into 1102, and added if missing, so that the line
    // refers to a registered CFOP.
    QString cfop = CfopDeEntradaDoItem(i.CFOP);
    if (primeiroCodigo(s, u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = ?"_s, {cfop}) == 0) {
        cfop = CfopDeEntradaDoCadastro(i.CFOP);
        if (cfop == u"1110")
            cfop = u"1102"_s;
        registrarCfop(s, cfop, n, i);
    }
    // The line's discount becomes a percentage and then an amount per taxable unit: 10 off 200 is
    // 5 %, which is 1 on a unit price of 20.
    const Currency pDesc = porCento(i.vDesc, i.vProd);
    const Currency desccom = pDesc > Currency() ? Percentual(i.vUnTrib, pDesc) : Currency();
    const Currency perdesc = porCento(desccom, i.vUnTrib * i.qTrib);
    Currency icmsntf, vlrntf;
    // The same calculation as in the header, made here with the values of this line alone.
    if (i.vICMSDeson > Currency()) {
        icmsntf = emp.aliqinterna - porCento(i.vICMSDeson, i.vProd);
        vlrntf = Proporcao(i.vBC, Currency::fromInt(100) - icmsntf, Currency::fromInt(100));
    }
    const Currency vlcont = i.pICMS > Currency() ? i.vUnTrib * i.qTrib - desccom : Currency();
    const Currency redbc = i.pRedBC > Currency() ? Percentual(i.vProd, i.pRedBC) : Currency();
    // The values follow the order of the question marks; OLDCOD, QTATE, DESC_PISCONF and STATUS
    // are among the literals and have no entry in the list. Some values are repeated because
    // several columns hold them, as pICMS does for ALIQNF, pICMS and ALIQ_ICMS.
    s.command(
        u"INSERT INTO T_ITPDC (NRREQ, EMPREC, OLDCOD, CDITEM, UNDCMP, FATCONV, QTDCMP, DEITEMCMP, PRECORIG, OLDVALCMP, "
        "ITBARCODE, CDITEMNF, QTSOL, QTATE, VALCMP, vProd, vOutro, vDesc, vICMSDeson, VL_ABAT_ICMS, pDesc, DESCCOM, "
        "PERDESC, ALIQNF, pICMS, ALIQ_ICMS, DESC_PISCONF, IPI, BASEIT, BCICMS, VL_BC_ICMS, VL_OPR, VL_ICMS, vICMS, "
        "VLICMS, BCICMSST, VL_BC_ICMS_ST, pICMSST, PERC_ST, VL_ICMS_ST, VLRSUBST, Orig, CST, CSTCMP, ICMSNTF, VLRNTF, "
        "pRedBC, VL_RED_BC, VL_IPI, VFRETE, VLCONT, PERCFRETE, EMPITEM, CDEMP, CFOP, CUSTO, STATUS, HOSTNAME) VALUES "
        "(?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?)"_s,
        {nrreq,
         emp.cdemp,
         cditem,
         i.uCom.trimmed().left(2).trimmed(),
         dinheiro(i.FatorX),
         dinheiro(i.qCom),
         i.DescDeFab.trimmed().left(250).trimmed(),
         dinheiro(i.vUnCom),
         dinheiro(i.vUnCom),
         i.cEAN.trimmed(),
         i.cProd.left(20),
         dinheiro(i.qTrib),
         dinheiro(i.vUnTrib),
         dinheiro(i.vProd),
         dinheiro(i.vOutro),
         dinheiro(i.vDesc),
         dinheiro(i.vICMSDeson),
         dinheiro(i.vICMSDeson),
         dinheiro(pDesc),
         dinheiro(desccom),
         dinheiro(perdesc),
         dinheiro(i.pICMS),
         dinheiro(i.pICMS),
         dinheiro(i.pICMS),
         dinheiro(i.pIPI),
         dinheiro(i.vBC),
         dinheiro(i.vBC),
         dinheiro(i.vBC),
         dinheiro(i.vICMSOp),
         dinheiro(i.vICMS),
         dinheiro(i.vICMS),
         dinheiro(i.vICMS),
         dinheiro(i.vBCST),
         dinheiro(i.vBCST),
         dinheiro(i.vICMSST),
         dinheiro(i.vICMSST),
         QString::number(i.orig),
         i.CST_ICMS.mid(1, 2),
         CstDaEntrada(i.cst, i.CSOSN),
         dinheiro(icmsntf),
         dinheiro(vlrntf),
         dinheiro(i.pRedBC),
         dinheiro(redbc),
         dinheiro(i.vIPI),
         dinheiro(i.VFRETE),
         dinheiro(vlcont),
         dinheiro(porCento(i.VFRETE, i.vProd)),
         empitem,
         emp.cdemp,
         cfop,
         dinheiro(custo),
         a.hostname.left(20)});
    return cfop;
}

} // namespace

// "NFe" followed by 44 digits gives the 44 digits. The length is not checked here; ImportarNFe
// does that before it opens its transaction.
QString NFeDoFornecedor::Chave() const
{
    QString c = ChaveNFe.trimmed();
    if (c.startsWith(u"NFe"_s))
        c = c.mid(3);
    return c;
}

// Price and quantity are both in the commercial unit and must not be mixed with the taxable ones.
// 10 units at 5,00 with a discount of 2,00 count as 48,00.
Currency NFeDoFornecedor::TotalDeProdutos() const
{
    Currency total;
    for (const ItemDaNFe &i : itens)
        total += i.vUnCom * i.qCom - i.vDesc; // vDesc is the line's whole discount, not a unit's
    return total;
}

nfe::TConfiguracaoNotasFiscais ConfiguracaoDaImportacao()
{
    nfe::TConfiguracaoNotasFiscais c;
    c.PathSchemas = dfe::PastaSchemasDoPrograma();
    return c;
}

NFeDoFornecedor LerNFeDoFornecedor(const QString &xml, const nfe::TConfiguracaoNotasFiscais &config)
{
    if (xml.trimmed().isEmpty())
        throw Error(MensagensDaImportacao::XmlVazio);
    nfe::TNotasFiscais lista(config);
    // A failure to load is thrown again under one heading. verificado is called outside the try,
    // so its refusals keep their own wording.
    try {
        lista.LoadFromString(xml);
    } catch (const Error &e) {
        throw Error(u"XML Inválido!!!\n"_s + e.message());
    }
    return verificado(lista);
}

// Takes the same path as LerNFeDoFornecedor, starting from a file. An empty document is not tested
// for beforehand; the load and verificado deal with it.
NFeDoFornecedor LerArquivoDaNFe(const QString &caminho, const nfe::TConfiguracaoNotasFiscais &config)
{
    nfe::TNotasFiscais lista(config);
    try {
        lista.LoadFromFile(caminho);
    } catch (const Error &e) {
        throw Error(u"XML Inválido!!!\n"_s + e.message());
    }
    return verificado(lista);
}

// The code is compared in full, so a cut to 13 characters is the caller's task. Of several
// products with the same bar code, the highest CDITEM is returned.
int ProdutoPorCodigoDeBarras(Session &s, const QString &codigo)
{
    if (semGtin(codigo))
        return 0;
    return primeiroCodigo(s, u"SELECT MAX(CDITEM) FROM T_ITENS WHERE BARCODEIT = ?"_s, {codigo.trimmed()});
}

// The stored code loses its leading zeros in the query too, so "00123" in the register matches
// "123" from the invoice. The same code can belong to different products of different suppliers,
// so without a supplier nothing is looked up.
int ProdutoPorCodigoDoFornecedor(Session &s, const QString &codigo, int cdfor)
{
    const QString c = codigoDoFabricante(codigo);
    if (c.isEmpty() || cdfor <= 0)
        return 0;
    return primeiroCodigo(s,
                          u"SELECT MAX(CDITEM) FROM T_ITENS WHERE "_s +
                              s.dialect().ciEquals(u"TiraZerosAEsq(TRIM(COD_DO_FAB))"_s, u"?"_s) + u" AND CDFOR = ?"_s,
                          {c, cdfor});
}

// Looks in the full description first and in the short one after it. Among equal descriptions the
// lowest code is returned, while the lookups by bar code and supplier's code return the highest.
int ProdutoPorDescricao(Session &s, const QString &descricao)
{
    const QString t = descricaoNormalizada(descricao);
    if (t.trimmed().isEmpty())
        return 0;
    // A description matches in any case: "Arroz Tipo 1" registered by hand
    // is the supplier's "ARROZ TIPO 1".
    const auto pela = [&s](const char *coluna) {
        return u"SELECT MIN(CDITEM) FROM T_ITENS WHERE "_s +
               s.dialect().ciEquals(u"REPLACE(REPLACE(%1, '!', ''), '&', 'e')"_s.arg(QLatin1String(coluna)), u"?"_s);
    };
    const int porFatura = primeiroCodigo(s, pela("DEFAT"), {t});
    if (porFatura > 0)
        return porFatura;
    // The cut to 60 comes before the "!" is removed because cadastrarProduto also cuts the
    // invoice's text at 60 when it stores DEITEM. Cutting afterwards would let in characters that
    // the stored description does not have.
    QString curta = descricao.left(60);
    curta.remove(u'!');
    curta.replace(u'\'', u' ');
    return primeiroCodigo(s, pela("DEITEM"), {curta});
}

// A blank registration is searched for as "ISENTO", the text cadastrarFornecedor stores in its
// place. The tax id has to equal the stored one, punctuation included.
int FornecedorDoEmitente(Session &s, const QString &cnpjcpf, const QString &ie)
{
    QString registro = ie.trimmed();
    if (registro.isEmpty())
        registro = u"ISENTO"_s;
    return primeiroCodigo(s,
                          u"SELECT MAX(CDFOR) FROM T_FOR WHERE CNPJ_CPFFOR = ? AND "_s +
                              s.dialect().ciEquals(u"INSC_RGFOR"_s, u"?"_s),
                          {cnpjcpf.trimmed(), registro});
}

// Tries the keys from the most specific to the least and stops at the first match: bar code,
// supplier's code, description. When the result is 0, ImportarNFe registers the item as a new
// product.
int ProdutoDoItem(Session &s, const ItemDaNFe &i, int cdfor)
{
    int codigo = 0;
    const QString barras = codigoDeBarrasDoItem(i);
    if (!semGtin(barras)) {
        // The import stores the last 13 characters of a bar code, so a 14-digit GTIN is searched
        // for by the same 13.
        codigo = ProdutoPorCodigoDeBarras(s, barras.trimmed().right(13));
        if (codigo == 0)
            codigo = ProdutoPorCodigoDeBarras(s, i.cEAN.trimmed().right(13));
    }
    if (codigo == 0)
        codigo = ProdutoPorCodigoDoFornecedor(s, i.cProd, cdfor);
    if (codigo == 0)
        codigo = ProdutoPorDescricao(s, i.xProd);
    // mapear gives both descriptions the same text, so this search runs only when one of them was
    // changed afterwards.
    if (codigo == 0 && i.DescDeFab != i.xProd)
        codigo = ProdutoPorDescricao(s, i.DescDeFab);
    return codigo;
}

// An item that already has a product keeps it, so a choice made earlier is not overwritten. Items
// still at 0 are searched for again by ImportarNFe.
void PreAssociar(Session &s, NFeDoFornecedor &nota, int cdfor)
{
    for (ItemDaNFe &i : nota.itens)
        if (i.CDItem <= 0)
            i.CDItem = ProdutoDoItem(s, i, cdfor);
}

// A text shorter than n comes back whole. One of n characters or more ends at the last space
// within its first n, or at n when there is none: "ALFA BETA" with n = 6 gives "ALFA". A text of
// exactly n characters with a space in it therefore loses its last word as well.
QString CortarNoEspaco(const QString &texto, int n)
{
    if (texto.size() >= n) {
        const qsizetype espaco = texto.left(n).lastIndexOf(u' ');
        if (espaco >= 0)
            return texto.left(espaco);
    }
    return texto.left(n);
}

namespace {
// The first pair that matches gives the result, and no other pair is applied to it, so the order
// of distinct pairs does not matter. A code without a pair is returned unchanged.
QString trocarCfop(QString c, std::initializer_list<std::pair<const char16_t *, const char16_t *>> trocas)
{
    for (const auto &[de, para] : trocas)
        if (c == QStringView(de))
            return QString::fromUtf16(para);
    return c;
}
// Turns the supplier's exit code into an entry code by its first digit: 5102 becomes 1102 and 6102
// becomes 2102.
QString cfopDeEntrada(const QString &cfop)
{
    const QString c = cfop.trimmed();
    return (c.startsWith(u'5') ? u"1"_s : u"2"_s) + c.mid(1, 3);
}
} // namespace

// The code under which an operation enters the register: 5405 becomes 1405 and then 1403, and 5655
// becomes 1653.
QString CfopDeEntradaDoCadastro(const QString &cfopDoItem)
{
    return trocarCfop(cfopDeEntrada(cfopDoItem), {{u"1405", u"1403"}, {u"1655", u"1653"}});
}

QString CfopDeEntradaDoItem(const QString &cfopDoItem)
{
    // 1202 is already an entry code and has to skip the translation, which would turn it into
    // 2202.
    if (cfopDoItem.trimmed() == u"1202")
        return u"1202"_s;
    // More codes are merged here than in CfopDeEntradaDoCadastro: 6109 becomes 2109 and then 2102,
    // and 5110 becomes 1102.
    return trocarCfop(cfopDeEntrada(cfopDoItem), {{u"1405", u"1403"},
                                                  {u"2109", u"2102"},
                                                  {u"1109", u"1102"},
                                                  {u"1655", u"1653"},
                                                  {u"1110", u"1102"}});
}

QString CstDoNovoProduto(const QString &cst, const QString &cfop)
{
    QString c;
    if (!cst.trimmed().isEmpty()) {
        // The origin digit gives way to 0 before the table below is applied: "160" becomes "060",
        // and "110" becomes "010" and then "060".
        c = u"0"_s + cst.mid(1, 2);
    } else {
        // Without a CST the operation decides: 5101 and 5102 give "000", while 5405 gives "060".
        const QString fim = cfop.mid(1, 3);
        c = fim == u"102" || fim == u"101" ? u"000"_s : u"060"_s;
    }
    return trocarCfop(c, {{u"010", u"060"}, {u"020", u"000"}, {u"041", u"040"}, {u"070", u"060"}});
}

// A line without a CST falls back on its CSOSN, of which 101 and 102 are recorded as "040".
// Another one is kept, so 500 stays "500".
QString CstDaEntrada(const QString &cst, const QString &csosn)
{
    QString c = cst;
    const QString t = cst.trimmed();
    if (t.size() == 1)
        c = t + u"00"_s;
    else if (t.size() == 2)
        c = t + u"0"_s;
    else if (t.isEmpty())
        c = csosn.left(3).trimmed();
    if (c == u"102" || c == u"101")
        c = u"040"_s;
    return c;
}

// Records the note and returns its number. The note goes in whole or not at all: an error before
// the commit undoes supplier, products, header and lines together.
int ImportarNFe(Session &s, const NFeDoFornecedor &nota, const OpcoesDaImportacao &opcoes,
                const AmbienteDoRecebimento &a)
{
    // The key has to be exactly 44 digits because the search for duplicates below relies on it.
    // Checking it first refuses the note before any database work.
    const QString chave = nota.Chave();
    if (chave.size() != 44 || TextFold::digitsOnly(chave) != chave)
        throw Error(MensagensDaImportacao::SemXml);
    // The clock is read once, so the records this import dates by it agree with each other.
    const QDateTime agora = a.relogio->now();
    Transaction tx(s);
    const Empresa emp = lerEmpresa(s, a.empresaLogada);
    verificarDestinatario(nota, emp, opcoes);
    // The key is the note: whichever number, supplier or status it was
    // recorded under, the same invoice is never received twice, not even by
    // two terminals importing it at one moment.
    ReservarChaveDaNFe(s, chave);
    // This count has to follow the reservation. If it came first, two terminals could both find
    // nothing and both record the note.
    if (primeiroCodigo(s, u"SELECT COUNT(*) FROM T_PDC WHERE idnfe = ?"_s, {chave}) > 0)
        throw Error(MensagensDaImportacao::JaRecebida);
    const Fornecedor f = cadastrarFornecedor(s, nota, emp, agora);
    // Runs parallel to nota.itens: position k holds the product of item k, or 0 for an item that
    // gets no line. A skipped item must still add its 0, or the items after it would be recorded
    // with the wrong products.
    QList<int> produtos;
    for (const ItemDaNFe &i : nota.itens) {
        if (i.qCom <= Currency()) {
            produtos << 0;
            continue;
        }
        // Items without a product are searched for now because the supplier has its code by this
        // point, and because an earlier item of the same note may just have registered the
        // product. Two lines of one new product can then share its code.
        int cditem = i.CDItem > 0 ? i.CDItem : ProdutoDoItem(s, i, f.cdfor);
        if (cditem > 0)
            atualizarProduto(s, cditem, i, f, a, agora);
        else
            cditem = cadastrarProduto(s, nota, i, f, a, agora);
        produtos << cditem;
    }
    // The header is inserted before the lines because each of them carries its number.
    const int nrreq = gravarCabecalho(s, nota, emp, f, a, agora);
    QString cfop;
    for (qsizetype k = 0; k < nota.itens.size(); ++k) {
        if (produtos.at(k) <= 0)
            continue;
        try {
            cfop = gravarItem(s, nrreq, emp, nota, nota.itens.at(k), produtos.at(k), a);
        } catch (const Error &e) {
            throw Error(u"Erro ao importar itens da nota: "_s + e.message(), e.detail());
        }
    }
    // The header takes the CFOP of the last line recorded, and is not updated when no line was.
    if (!cfop.isEmpty())
        s.command(u"UPDATE T_PDC SET CFOP = ? WHERE NrReq = ?"_s, {cfop.left(5), nrreq});
    // Instalments are numbered from 1 in the order of the invoice. One without a valid due date is
    // stored with NULL.
    int ordem = 0;
    for (const DuplicataDaNFe &d : nota.duplicatas)
        s.command(u"INSERT INTO T_DUPENT (NRREQ, ORDEM, NDUP, DVENC, VDUP) VALUES (?, ?, ?, ?, ?)"_s,
                  {nrreq, ++ordem, d.nDup.left(60), d.dVenc.isValid() ? sql::bindDate(d.dVenc) : QVariant(),
                   d.vDup.toVariant()});
    tx.commit();
    return nrreq;
}

// Makes a second import of the same key wait until the first one's transaction ends. The lock goes
// with the commit or rollback, which is why a transaction must already be open.
void ReservarChaveDaNFe(Session &s, const QString &chave)
{
    RequireTransaction(s, "ReservarChaveDaNFe");
    // The advisory lock belongs to PostgreSQL; on another database nothing is reserved.
    if (!s.dialect().isPostgreSQL())
        return;
    // The two-number form keeps these locks apart from the one-number
    // locks other writers take.
    constexpr int kChavesDeEntrada = 15143;
    // The lock function returns no value, so a count around it gives the scalar query a number to
    // read. Two keys with the same hash merely wait for each other, because the search on idnfe
    // decides what is a duplicate, not the lock.
    s.scalar(u"SELECT COUNT(*) FROM (SELECT pg_advisory_xact_lock(CAST(? AS INTEGER), hashtext(?))) l"_s,
             {kChavesDeEntrada, TextFold::digitsOnly(chave)});
}

int ImportarTextoDaNFe(Session &s, const QString &xml, const nfe::TConfiguracaoNotasFiscais &config,
                       const OpcoesDaImportacao &opcoes, const AmbienteDoRecebimento &a)
{
    NFeDoFornecedor nota = LerNFeDoFornecedor(xml, config);
    // Products are matched before the import's transaction opens. A supplier not yet registered
    // gives 0 here, which leaves out the search by supplier's code; ImportarNFe makes up for it
    // once the supplier exists.
    PreAssociar(s, nota, FornecedorDoEmitente(s, nota.CNPJCPF, nota.ie));
    return ImportarNFe(s, nota, opcoes, a);
}

// Checks the note in the environment it was issued in, 1 for production and 2 for homologation.
// With another value the component's current setting stays in force.
nfe::ConferenciaDaAutorizacao ConferirNaSefaz(nfe::TVIVoNFe &componente, const NFeDoFornecedor &nota)
{
    // This is a reference, so the assignments below change the component's own configuration.
    dfe::TVIVoTipoAmbiente &ambiente = componente.Configuracoes().WebServices().Ambiente;
    // `daLoja` copies the setting before it is changed, and the guard puts it back on every way
    // out, exceptions included. Otherwise the component would go on working in this note's
    // environment.
    const auto devolver = qScopeGuard([&ambiente, daLoja = ambiente] { ambiente = daLoja; });
    if (nota.tpAmb == 1)
        ambiente = dfe::TVIVoTipoAmbiente::taProducao;
    else if (nota.tpAmb == 2)
        ambiente = dfe::TVIVoTipoAmbiente::taHomologacao;
    return nfe::ConferirAutorizacao(componente, nota.Chave(), nota.digVal);
}

// Names only the fields that differ, under the general message. It compares digits as
// verificarDestinatario does, so the numbers shown are the ones that were compared.
QString MensagensDaImportacao::DestinatarioDiferente(const QString &cnpjDaNota, const QString &cnpjDaEmpresa,
                                                     const QString &ieDaNota, const QString &ieDaEmpresa)
{
    // A registration such as "ISENTO" has no digits and is shown as "(em branco)", the same as a
    // blank one.
    const auto mostrar = [](const QString &digitos) { return digitos.isEmpty() ? u"(em branco)"_s : digitos; };
    QStringList diferencas;
    const QString cnpjNota = TextFold::digitsOnly(cnpjDaNota), cnpjEmpresa = TextFold::digitsOnly(cnpjDaEmpresa);
    if (cnpjNota != cnpjEmpresa)
        diferencas << u"CNPJ do destinatário %1, o da empresa %2."_s.arg(mostrar(cnpjNota), mostrar(cnpjEmpresa));
    const QString ieNota = TextFold::digitsOnly(ieDaNota), ieEmpresa = TextFold::digitsOnly(ieDaEmpresa);
    if (ieNota != ieEmpresa)
        diferencas << u"Inscrição estadual do destinatário %1, a da empresa %2."_s.arg(mostrar(ieNota), mostrar(ieEmpresa));
    return (QStringList{NaoEmitidaParaEmpresa} + diferencas).join(u'\n');
}

} // namespace vx::stock
