/*
 * Builds, as plain text, the XML documents that the distribution tests read. Inner documents come
 * out as UTF-8 bytes; docZip compresses one, encodes it and labels it with an NSU and a schema
 * name, and retDistDFeInt wraps the joined docZip elements in a reply. Arguments are inserted
 * without escaping or checking, so a test can pass a malformed key, Id or NSU and have it reach
 * the reader unchanged.
 */
#include "DistribuicaoDeTeste.h"

#include "fiscal/nfe/ws/NFeRecepcao.h"

namespace vx::dfe::test {

using namespace Qt::StringLiterals;

namespace {
const QString kNs = u"http://www.portalfiscal.inf.br/nfe"_s;
const QString kCnpj = u"11222333000181"_s;
}

QByteArray resNFe(const QString &chave, const QString &xNome, const QString &cSitNFe)
{
    // An empty cSitNFe drops the whole element instead of writing an empty one, so a test can see
    // what the reader assumes when the status is absent.
    QString situacao = cSitNFe.isEmpty() ? QString() : u"<cSitNFe>"_s + cSitNFe + u"</cSitNFe>"_s;
    return (u"<resNFe versao=\"1.01\" xmlns=\"%1\"><chNFe>%2</chNFe><CNPJ>%3</CNPJ><xNome>%4</xNome>"
            u"<IE>111111111111</IE><dhEmi>2025-03-10T08:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>150.75</vNF>"
            u"<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><dhRecbto>2025-03-10T08:00:05-03:00</dhRecbto>"
            u"<nProt>135250000000777</nProt>%5</resNFe>"_s)
        .arg(kNs, chave, kCnpj, xNome, situacao)
        .toUtf8();
}

QByteArray resEvento(const QString &chave, const QString &tpEvento, int nSeqEvento)
{
    // The four strings must be filled first: each arg call takes the lowest markers still left, so
    // the number then lands in %5. Called first, arg(nSeqEvento) would replace the namespace.
    return (u"<resEvento versao=\"1.01\" xmlns=\"%1\"><cOrgao>35</cOrgao><CNPJ>%2</CNPJ><chNFe>%3</chNFe>"
            u"<dhEvento>2025-03-10T09:00:00-03:00</dhEvento><tpEvento>%4</tpEvento><nSeqEvento>%5</nSeqEvento>"
            u"<xEvento>Cancelamento</xEvento><dhRecbto>2025-03-10T09:00:03-03:00</dhRecbto>"
            u"<nProt>135250000000778</nProt></resEvento>"_s)
        .arg(kNs, kCnpj, chave, tpEvento)
        .arg(nSeqEvento)
        .toUtf8();
}

QByteArray procNFe(const QString &chave, int cStat, bool comDhEmi)
{
    // The two dates differ by a day, March 10 against March 9, so a test can tell which element
    // the reader took.
    const QString emissao = comDhEmi ? u"<dhEmi>2025-03-10T08:00:00-03:00</dhEmi>"_s : u"<dEmi>2025-03-09</dEmi>"_s;
    return (u"<nfeProc versao=\"4.00\" xmlns=\"%1\"><NFe><infNFe Id=\"NFe%2\" versao=\"4.00\"><ide>%3<tpNF>1</tpNF>"
            u"</ide><emit><CNPJ>%4</CNPJ><xNome>FORNECEDOR DE TESTE LTDA</xNome><IE>111111111111</IE></emit><total>"
            u"<ICMSTot><vNF>150.75</vNF></ICMSTot></total></infNFe></NFe><protNFe versao=\"4.00\"><infProt>"
            u"<tpAmb>2</tpAmb><chNFe>%2</chNFe><dhRecbto>2025-03-10T08:00:05-03:00</dhRecbto>"
            u"<nProt>135250000000777</nProt><digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>%5</cStat>"
            u"</infProt></protNFe></nfeProc>"_s)
        .arg(kNs, chave, emissao, kCnpj)
        .arg(cStat)
        .toUtf8();
}

QByteArray procEventoNFe(const QString &chave, const QString &id)
{
    // The default Id joins the event type, the key and a two-digit sequence: "ID" + "110111" + a
    // 44-digit key + "01" gives 54 characters. A given id changes this attribute alone; chNFe
    // still carries chave.
    const QString identificador = id.isEmpty() ? u"ID110111"_s + chave + u"01"_s : id;
    return (u"<procEventoNFe versao=\"1.00\" xmlns=\"%1\"><evento versao=\"1.00\"><infEvento Id=\"%2\">"
            u"<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>%3</CNPJ><chNFe>%4</chNFe>"
            u"<dhEvento>2025-03-10T09:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
            u"<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento>"
            u"<nProt>135250000000777</nProt><xJust>Venda desfeita a pedido do cliente</xJust>"
            u"<emit><CNPJ>%3</CNPJ><IE>111111111111</IE><xNome>FORNECEDOR DE TESTE LTDA</xNome></emit>"
            u"</detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento Id=\"ID135250000000778\">"
            u"<tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento "
            u"registrado e vinculado a NF-e</xMotivo><chNFe>%4</chNFe><tpEvento>110111</tpEvento><xEvento>"
            u"Cancelamento registrado</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2025-03-10T09:00:03-03:00"
            u"</dhRegEvento><nProt>135250000000778</nProt></infEvento></retEvento></procEventoNFe>"_s)
        .arg(kNs, identificador, kCnpj, chave)
        .toUtf8();
}

QByteArray gzip(const QByteArray &dados) { return vx::nfe::CompactarGzip(dados); }

QString docZip(const QString &nsu, const QString &schema, const QByteArray &documento)
{
    // Compression comes before base64, so a reader must undo them in reverse. Base64 is pure
    // ASCII, so fromLatin1 loses nothing.
    return u"<docZip NSU=\"%1\" schema=\"%2\">%3</docZip>"_s.arg(nsu, schema, QString::fromLatin1(gzip(documento).toBase64()));
}

QString retDistDFeInt(int cStat, const QString &ultNSU, const QString &maxNSU, const QString &docZips)
{
    const QString lote = docZips.isEmpty() ? QString() : u"<loteDistDFeInt>"_s + docZips + u"</loteDistDFeInt>"_s;
    // The chain fills %1, then %2, then %3 to %5 in one pass. Because lote goes in last, a percent
    // sign inside the documents is never taken for a marker.
    return u"<retDistDFeInt versao=\"1.01\" xmlns=\"%1\"><tpAmb>2</tpAmb><verAplic>AN_1.0</verAplic><cStat>%2"
           u"</cStat><xMotivo>Documento localizado</xMotivo><dhResp>2025-03-11T10:00:00-03:00</dhResp><ultNSU>%3"
           u"</ultNSU><maxNSU>%4</maxNSU>%5</retDistDFeInt>"_s.arg(kNs)
        .arg(cStat)
        .arg(ultNSU, maxNSU, lote);
}

} // namespace vx::dfe::test
