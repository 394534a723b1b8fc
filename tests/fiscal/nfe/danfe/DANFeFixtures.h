#pragma once

#include "fiscal/nfe/QRCodeNFCe.h"
#include "fiscal/nfe/danfe/ComponenteNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfe/model/NFe.h"

#include "core/report/DisplayList.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace vx::nfe::test {

// A fixed clock for print times.
class RelogioFixo : public vx::Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 17), QTime(9, 15, 0)); }
};

// The NF-e component as the prints see it, holding its own documents,
// events and disablement. The contingency data follow the component's rule
// (state, emission type, recipient, total in cents, ICMS and ST flags, day,
// modulo-11 digit with weights 4, 3, 2, 9 … from the first digit).
class ComponenteDeTeste : public IComponenteNFe
{
public:
    TNFe &AdicionarNota();
    int NotasCount() const override { return int(m_notas.size()); }
    const TNFe &Nota(int index) const override { return *m_notas.at(std::size_t(index)); }
    const vx::dfe::TInfEventoCollection &EventoNFe() const override { return Eventos; }
    const TInutilizacaoDANFe &InutNFe() const override { return Inutilizacao; }
    QString QuebradeLinha() const override { return Quebra; }
    QString GerarChaveContingencia(const TNFe &nfe) const override;
    // The QR text by the QR-code settings below; the consultation address as set.
    QString GetURLQRCode(const TNFe &nfe) const override;
    QString GetURLConsultaNFCe(int, TVIVoTipoAmbiente, double) const override { return URLConsulta; }
    bool EmissaoPathNFe() const override { return PorEmissao; }
    bool AdicionarLiteral() const override { return Literal; }
    QString NomeModeloDFe() const override { return QStringLiteral("NFe"); }
    // path + [literal/] + cnpj/ + yyyymm/ — enough to see which document and date were used.
    QString GetPath(const QString &path, const QString &literal, const QString &cnpj, const QString &ie,
                    const QDateTime &data, const QString &modelo) const override;

    vx::dfe::TInfEventoCollection Eventos;
    TInutilizacaoDANFe Inutilizacao;
    QString Quebra = QStringLiteral("|");
    bool PorEmissao = true;
    bool Literal = false;
    TConfiguracaoQRCodeNFCe QRCode;
    QString URLConsulta = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");

private:
    std::vector<std::unique_ptr<TNFe>> m_notas;
};

// Keeps the jobs sent to the preview and the printer.
class SaidaDeTeste : public TSaidaDANFe
{
public:
    void Visualizar(const vx::report::Document &doc, const Opcoes &opcoes) override;
    void Imprimir(const vx::report::Document &doc, const Opcoes &opcoes) override;
    struct Trabalho
    {
        bool visualizado;
        vx::report::Document doc;
        Opcoes opcoes;
    };
    QList<Trabalho> trabalhos;
};

// An authorised NF-e of the shop in São Paulo: `itens` items from the NF-e
// fixtures, totals, one cash payment, the access key and a protocol (cStat 100).
void preencherNFe(TNFe &nfe, int numero, int itens);
// An NFC-e of the shop in homologation: `itens` items, a card payment of
// 10,00 with brand and authorisation, the rest and 7,70 of change in cash,
// a consumer with CPF, the key of the emission type, and (for a normal
// emission) a protocol. The signature digest the QR code carries is set.
void preencherNFCe(TNFe &nfe, int numero, int itens, TVIVoTipoEmissao tpEmis = TVIVoTipoEmissao::teNormal);
// The QR-code settings of the tests' state: version, CSC and its number, the
// QR address; version 3 signs with a stand-in (SHA-1 in Base64).
TConfiguracaoQRCodeNFCe qrCodeDeTeste(int versao);

// The 44 digits of the document's key.
QString chaveDe(const TNFe &nfe);

// Texts of all pages of a laid-out document, and of the items of one band.
QStringList textos(const vx::report::Document &doc);
QStringList textosDaBanda(const vx::report::DisplayPage &page, const QString &banda);
QStringList bandas(const vx::report::DisplayPage &page);
// The item of a named control on the page (null when absent).
const vx::report::DisplayItem *controle(const vx::report::DisplayPage &page, const QString &nome);
QString textoDe(const vx::report::DisplayPage &page, const QString &nome);

} // namespace vx::nfe::test
