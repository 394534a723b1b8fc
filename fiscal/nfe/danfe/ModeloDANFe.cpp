// The built-in A4 DANFE over the datasets, in portrait and landscape: stub
// (top or bottom by Parametros poscanhoto), issuer, DANFE and key boxes,
// protocol, recipient, instalments, taxes, carrier and volumes, the item
// grid with its continuation pages, and the additional data. Composed from
// the blocks the banded layouts use; positions are 96-dpi pixels designed
// for the 740 of the portrait's width and spread over the landscape's.
#include "fiscal/nfe/danfe/ModelosFR.h"

#include "fiscal/nfe/danfe/BlocosDANFe.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"

#include "core/report/Report.h"

namespace vx::nfe::modelos {

using namespace Qt::StringLiterals;
using namespace vx::nfe::blocos;
using vx::report::Band;
using vx::report::BandKind;
using vx::report::Context;

namespace {

class Montagem
{
public:
    Montagem(const TVIVoNFeFRClass &dm, bool paisagem)
        : dm(dm), f(TFonte()), m_paisagem(paisagem)
    {
        const TVIVoDFeDANFeReport &o = dm.Owner();
        const auto orientacao = paisagem ? vx::report::PageSetup::Orientation::Landscape
                                         : vx::report::PageSetup::Orientation::Portrait;
        r = std::make_unique<vx::report::Report>(vx::report::PageSetup::a4(orientacao).setMargins(6, 8, 5.1, 8),
                                                 vx::report::Unit::Pixel96);
        const double esquerda = o.MargemEsquerda > 0 ? o.MargemEsquerda : 6;
        const double direita = o.MargemDireita > 0 ? o.MargemDireita : 5.1;
        L = std::floor(px(r->page().sizeMm().width() - esquerda - direita)) - 2;
    }

    std::unique_ptr<vx::report::Report> montar()
    {
        const QString pos = t("Parametros", "poscanhoto");
        if (pos == u"0")
            canhoto(BandKind::PageHeader);
        cabecalho();
        destinatario();
        duplicatas();
        imposto();
        transportador();
        itens();
        adicionais();
        if (pos == u"1")
            canhoto(BandKind::PageFooter);
        marcas();
        return std::move(r);
    }

private:
    QString t(const char *ds, const char *campo, int linha = 0) const { return texto(dm, ds, campo, linha); }
    QString m(const char *ds, const char *campo, int linha = 0) const { return moeda(dm, ds, campo, linha); }
    // A design position of the portrait spread over this page's width.
    double x(double portrait) const { return portrait * L / 740; }
    TGeometriaCaixa geometria(double topo) const
    {
        TGeometriaCaixa g;
        g.topo = topo;
        g.largura = L;
        return g;
    }
    TCelula cel(const QString &legenda, double de, double ate, const QString &valor,
                Qt::Alignment a = Qt::AlignLeft, const QString &nome = {}) const
    {
        return TCelula{legenda, x(de), ate >= 740 ? L : x(ate), valor, a, nome};
    }

    void canhoto(BandKind tipo)
    {
        Band &b = r->addBand(tipo, u"Canhoto"_s, 72);
        b.setFirstPageOnly();
        const QString recebemos = u"RECEBEMOS DE "_s + t("Emitente", "XNome") +
                                  u" OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA INDICADA AO LADO"_s;
        const double topo = tipo == BandKind::PageFooter ? 12 : 0;
        caixaDeCelulas(b, f, geometria(topo),
                       {{cel(recebemos, 0, 600, t("Parametros", "ResumoCanhoto"), Qt::AlignLeft, u"ResumoCanhoto"_s),
                         cel(u"NF-e"_s, 600, 740, u"Nº "_s + t("Identificacao", "NNF") + u" Série "_s +
                                                    t("Identificacao", "Serie"),
                             Qt::AlignHCenter, u"CanhotoNumero"_s)},
                        {cel(u"DATA DE RECEBIMENTO"_s, 0, 160, {}),
                         cel(u"IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"_s, 160, 740, {})}});
        const double linha = tipo == BandKind::PageFooter ? 6 : 66;
        b.addLine({0, linha}, {L, linha}).setStyle(Qt::DashLine);
    }

    void cabecalho()
    {
        Band &b = r->addBand(BandKind::PageHeader, u"Cabecalho"_s, 180);
        const double wEmit = x(276), wDanfe = x(153);
        b.addBox({0, 0, wEmit, 116});
        vx::report::ImageControl &logo = b.addImage({4, 4, 80, 60});
        logo.setName(u"ImgLogo"_s);
        const bool temLogo = logo.loadData(dm.DataSet(u"Parametros"_s)->Valor(u"LogoCarregado"_s).toByteArray());
        const double xTexto = temLogo ? 88 : 4;
        b.addMemo({xTexto, 4, wEmit - xTexto - 4, 30}, t("Emitente", "XNome"))
            .setFont(f.fonte(TClasse::RazaoSocial, u"Times New Roman"_s, 10, true))
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
            .setName(u"EmitenteNome"_s);
        b.addMemo({xTexto, 40, wEmit - xTexto - 4, 70}, t("Emitente", "DADOS_ENDERECO"))
            .setFont(f.valor())
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
            .setName(u"EmitenteEndereco"_s);

        b.addBox({wEmit, 0, wDanfe, 116});
        const double xd = wEmit + 4, wd = wDanfe - 8;
        b.addLabel({xd, 2, wd, 20}, u"DANFE"_s).setFont(fonte(12, true)).setAlignment(Qt::AlignHCenter);
        b.addMemo({xd, 22, wd, 22}, u"DOCUMENTO AUXILIAR DA NOTA FISCAL ELETRÔNICA"_s)
            .setFont(fonte(6))
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        b.addLabel({xd, 46, wd * 0.7, 22}, u"0 - ENTRADA\n1 - SAÍDA"_s).setFont(fonte(6));
        b.addBox({xd + wd * 0.75, 48, 18, 18});
        b.addLabel({xd + wd * 0.75, 50, 18, 16}, t("Identificacao", "TpNF"))
            .setFont(fonte(10, true))
            .setAlignment(Qt::AlignHCenter)
            .setName(u"TipoNF"_s);
        b.addLabel({xd, 70, wd, 14}, u"Nº "_s + t("Identificacao", "NNF"))
            .setFont(fonte(9, true))
            .setAlignment(Qt::AlignHCenter)
            .setName(u"NumeroNF"_s);
        b.addLabel({xd, 84, wd, 14}, u"SÉRIE "_s + t("Identificacao", "Serie")).setFont(fonte(9, true)).setAlignment(Qt::AlignHCenter);
        b.addLabel({xd, 98, wd, 14}, [](const Context &c) {
             return u"FOLHA %1/%2"_s.arg(c.page()).arg(c.pageCount());
         }).setFont(fonte(8)).setAlignment(Qt::AlignHCenter).setName(u"Folha"_s);

        const double xChave = wEmit + wDanfe;
        caixaChave(b, f, QPointF(xChave, 0), t("Identificacao", "Id"));
        b.addBox({xChave, 0, L - xChave, 116});
        const QString idContingencia = t("Parametros", "Contingencia_ID");
        if (!idContingencia.isEmpty())
            codigoDeBarras(b, QRectF(xChave + 80, 81, 144, 33), idContingencia, u"CodigoBarrasContingencia"_s);
        else
            b.addMemo({xChave + 6, 80, L - xChave - 12, 34}, t("Parametros", "ConsultaAutenticidade"))
                .setFont(f.fonte(TClasse::Autenticidade, u"Arial"_s, 7))
                .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
                .setName(u"ConsultaAutenticidade"_s);

        const QString descricao = t("Parametros", "Contingencia_Descricao");
        caixaDeCelulas(b, f, geometria(116),
                       {{cel(u"NATUREZA DA OPERAÇÃO"_s, 0, 429, t("Identificacao", "NatOp"), Qt::AlignLeft,
                             u"NatOp"_s),
                         cel(descricao, 429, 740, t("Parametros", "Contingencia_Valor"), Qt::AlignHCenter,
                             u"Memo25"_s)},
                        {cel(u"INSCRIÇÃO ESTADUAL"_s, 0, 247, t("Emitente", "IE")),
                         cel(u"INSCRIÇÃO ESTADUAL DO SUBST. TRIB."_s, 247, 493, t("Emitente", "IEST")),
                         cel(u"CNPJ / CPF"_s, 493, 740, t("Emitente", "CNPJ"), Qt::AlignHCenter)}});
    }

    void destinatario()
    {
        Band &b = r->addBand(BandKind::Title, u"Destinatario"_s, 112);
        const double topo = tituloDeCaixa(b, f, 0, u"DESTINATÁRIO / REMETENTE"_s) + 1;
        const QString endereco = t("Destinatario", "XLgr") + u", "_s + t("Destinatario", "Nro") +
                                 (t("Destinatario", "XCpl").isEmpty() ? QString() : u" "_s + t("Destinatario", "XCpl"));
        caixaDeCelulas(b, f, geometria(topo),
                       {{cel(u"NOME / RAZÃO SOCIAL"_s, 0, 470, t("Destinatario", "XNome"), Qt::AlignLeft,
                             u"DestNome"_s),
                         cel(u"CNPJ / CPF"_s, 470, 630, t("Destinatario", "CNPJCPF"), Qt::AlignHCenter,
                             u"DestCNPJ"_s),
                         cel(u"DATA DA EMISSÃO"_s, 630, 740, t("Identificacao", "DEmi"), Qt::AlignHCenter)},
                        {cel(u"ENDEREÇO"_s, 0, 390, endereco),
                         cel(u"BAIRRO / DISTRITO"_s, 390, 540, t("Destinatario", "XBairro")),
                         cel(u"CEP"_s, 540, 630, t("Destinatario", "CEP"), Qt::AlignHCenter),
                         cel(u"DATA DA SAÍDA"_s, 630, 740, t("Identificacao", "DSaiEnt"), Qt::AlignHCenter)},
                        {cel(u"MUNICÍPIO"_s, 0, 330, t("Destinatario", "XMun"), Qt::AlignLeft, u"DestMunicipio"_s),
                         cel(u"FONE / FAX"_s, 330, 450, t("Destinatario", "Fone")),
                         cel(u"UF"_s, 450, 490, t("Destinatario", "UF"), Qt::AlignHCenter),
                         cel(u"INSCRIÇÃO ESTADUAL"_s, 490, 630, t("Destinatario", "IE")),
                         cel(u"HORA DA SAÍDA"_s, 630, 740, t("Identificacao", "HoraSaida"), Qt::AlignHCenter)}});
    }

    void duplicatas()
    {
        const int n = linhas(dm, "Duplicatas");
        if (n == 0)
            return;
        Band &b = r->addBand(BandKind::Title, u"Duplicatas"_s, 230);
        tituloDeCaixa(b, f, 0, u"FATURA / DUPLICATAS"_s);
        TGradeSlots g;
        g.nome = u"Dup"_s;
        g.largura = L;
        g.divisores = {x(185), x(370), x(555)};
        g.partes = {{u"Nº"_s, 3, 66, Qt::AlignLeft},
                    {u"VENC."_s, 70, 53, Qt::AlignRight},
                    {u"VALOR"_s, 125, 55, Qt::AlignRight}};
        int continuacoes = 0;
        const double altura = gradeDeSlots(
            b, f, fonte(7), g, n,
            [this](int i) {
                return QStringList{t("Duplicatas", "NDup", i), t("Duplicatas", "DVenc", i), m("Duplicatas", "VDup", i)};
            },
            [this, &continuacoes](double altura) -> Band & {
                return r->addBand(BandKind::Title, u"DuplicatasContinuacao%1"_s.arg(++continuacoes), altura);
            });
        b.setHeight(altura);
    }

    void imposto()
    {
        Band &b = r->addBand(BandKind::Title, u"CalculoImposto"_s, 74);
        const double topo = tituloDeCaixa(b, f, 0, u"CÁLCULO DO IMPOSTO"_s) + 1;
        auto v = [this](const char *campo) { return m("CalculoImposto", campo); };
        const Qt::Alignment d = Qt::AlignRight;
        caixaDeCelulas(b, f, geometria(topo),
                       {{cel(u"BASE DE CÁLCULO DO ICMS"_s, 0, 148, v("VBC"), d),
                         cel(u"VALOR DO ICMS"_s, 148, 296, v("VICMS"), d),
                         cel(u"BASE DE CÁLC. ICMS S.T."_s, 296, 444, v("VBCST"), d),
                         cel(u"VALOR DO ICMS SUBST."_s, 444, 592, v("VST"), d),
                         cel(u"VALOR TOTAL DOS PRODUTOS"_s, 592, 740, v("VProd"), d, u"VProd"_s)},
                        {cel(u"VALOR DO FRETE"_s, 0, 123, v("VFrete"), d),
                         cel(u"VALOR DO SEGURO"_s, 123, 246, v("VSeg"), d),
                         cel(u"DESCONTO"_s, 246, 369, v("VDesc"), d),
                         cel(u"OUTRAS DESPESAS"_s, 369, 492, v("VOutro"), d),
                         cel(u"VALOR DO IPI"_s, 492, 615, v("VIPI"), d),
                         cel(u"VALOR TOTAL DA NOTA"_s, 615, 740, v("VNF"), d, u"VNF"_s)}});
    }

    void transportador()
    {
        Band &b = r->addBand(BandKind::Title, u"Transportador"_s, 104);
        const double topo = tituloDeCaixa(b, f, 0, u"TRANSPORTADOR / VOLUMES TRANSPORTADOS"_s) + 1;
        double qVol = 0, pesoB = 0, pesoL = 0;
        QString esp, marca, nVol;
        for (int i = 0; i < linhas(dm, "Volumes"); ++i) {
            qVol += numero(dm, "Volumes", "QVol", i);
            pesoB += numero(dm, "Volumes", "PesoB", i);
            pesoL += numero(dm, "Volumes", "PesoL", i);
            if (i == 0) {
                esp = t("Volumes", "Esp");
                marca = t("Volumes", "Marca");
                nVol = t("Volumes", "NVol");
            }
        }
        const bool temVolumes = linhas(dm, "Volumes") > 0;
        auto peso = [&](double p) {
            return temVolumes ? FormatarNumero(vx::Currency::fromDouble(p), 3) : QString();
        };
        caixaDeCelulas(b, f, geometria(topo),
                       {{cel(u"NOME / RAZÃO SOCIAL"_s, 0, 270, t("Transportador", "XNome")),
                         cel(u"FRETE POR CONTA"_s, 270, 390, t("Transportador", "ModFrete")),
                         cel(u"CÓDIGO ANTT"_s, 390, 470, t("Veiculo", "RNTC")),
                         cel(u"PLACA DO VEÍCULO"_s, 470, 560, t("Veiculo", "PLACA")),
                         cel(u"UF"_s, 560, 600, t("Veiculo", "UF"), Qt::AlignHCenter),
                         cel(u"CNPJ / CPF"_s, 600, 740, t("Transportador", "CNPJCPF"), Qt::AlignHCenter)},
                        {cel(u"ENDEREÇO"_s, 0, 390, t("Transportador", "XEnder")),
                         cel(u"MUNICÍPIO"_s, 390, 560, t("Transportador", "XMun")),
                         cel(u"UF"_s, 560, 600, t("Transportador", "UF"), Qt::AlignHCenter),
                         cel(u"INSCRIÇÃO ESTADUAL"_s, 600, 740, t("Transportador", "IE"))},
                        {cel(u"QUANTIDADE"_s, 0, 100,
                             temVolumes ? QString::number(qVol, 'f', 0) : QString(), Qt::AlignRight, u"QVol"_s),
                         cel(u"ESPÉCIE"_s, 100, 250, esp), cel(u"MARCA"_s, 250, 400, marca),
                         cel(u"NUMERAÇÃO"_s, 400, 520, nVol),
                         cel(u"PESO BRUTO"_s, 520, 630, peso(pesoB), Qt::AlignRight),
                         cel(u"PESO LÍQUIDO"_s, 630, 740, peso(pesoL), Qt::AlignRight)}});
    }

    struct Coluna
    {
        const char *titulo;
        const char *campo;
        double de, ate; // portrait design positions
        Qt::Alignment alinhamento;
    };

    void itens()
    {
        const QList<Coluna> colunas{
            {"CÓDIGO", "CProd", 0, 60, Qt::AlignLeft},
            {"DESCRIÇÃO DO PRODUTO / SERVIÇO", "DescricaoProduto", 60, 260, Qt::AlignLeft},
            {"NCM/SH", "NCM", 260, 300, Qt::AlignHCenter},
            {"CST", "CST", 300, 322, Qt::AlignHCenter},
            {"CFOP", "CFOP", 322, 346, Qt::AlignHCenter},
            {"UN", "Unidade", 346, 370, Qt::AlignHCenter},
            {"QUANT.", "Quantidade", 370, 420, Qt::AlignRight},
            {"VALOR UNIT.", "ValorUnitario", 420, 472, Qt::AlignRight},
            {"VALOR TOTAL", "VProd", 472, 526, Qt::AlignRight},
            {"B.CÁLC. ICMS", "vBC", 526, 578, Qt::AlignRight},
            {"VALOR ICMS", "vICMS", 578, 626, Qt::AlignRight},
            {"VALOR IPI", "vIPI", 626, 672, Qt::AlignRight},
            {"ALÍQ. ICMS", "pICMS", 672, 706, Qt::AlignRight},
            {"ALÍQ. IPI", "pIPI", 706, 740, Qt::AlignRight},
        };
        r->setDataSource(dm.DataSet(u"DadosProdutos"_s)->Fonte());
        Band &cab = r->addBand(BandKind::ColumnHeader, u"CabecalhoItens"_s, 34);
        tituloDeCaixa(cab, f, 0, u"DADOS DO PRODUTO / SERVIÇO"_s);
        cab.addBox({0, 12, L, 22});
        for (const Coluna &c : colunas) {
            if (c.de > 0)
                cab.addLine({x(c.de), 12}, {x(c.de), 34});
            cab.addMemo({x(c.de) + 1, 13, x(c.ate) - x(c.de) - 2, 20}, QString::fromUtf8(c.titulo))
                .setFont(f.legenda())
                .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
        Band &item = r->addBand(BandKind::Detail, u"Itens"_s, 12);
        item.setHeightMode(vx::report::HeightMode::Grow);
        for (const Coluna &c : colunas) {
            const QString campo = QString::fromLatin1(c.campo);
            vx::report::Label &l = item.addMemo({x(c.de) + 2, 1, x(c.ate) - x(c.de) - 4, 10});
            l.setText([campo](const Context &ctx) { return limpar(ctx.value(campo).toString()); })
                .setFont(f.item())
                .setAlignment(c.alinhamento | Qt::AlignTop)
                .setName(u"Item"_s + campo);
            if (c.de > 0)
                item.addLine({x(c.de), 0}, {x(c.de), 12}).setStretchToBand(true);
        }
        item.addLine({0, 0}, {0, 12}).setStretchToBand(true);
        item.addLine({L, 0}, {L, 12}).setStretchToBand(true);
        Band &fim = r->addBand(BandKind::Summary, u"FimItens"_s, 2);
        fim.addLine({0, 0}, {L, 0});
    }

    void adicionais()
    {
        Band &b = r->addBand(BandKind::Summary, u"DadosAdicionais"_s, 120);
        b.setHeightMode(vx::report::HeightMode::Grow);
        tituloDeCaixa(b, f, 4, u"DADOS ADICIONAIS"_s);
        const double topo = 17;
        const double wInfo = x(500);
        vx::report::Box &caixa = b.addBox({0, topo, L, 100});
        caixa.setStretchToBand(true);
        b.addLabel({3, topo + 1, wInfo - 6, 8}, u"INFORMAÇÕES COMPLEMENTARES"_s).setFont(f.legenda());
        b.addMemo({3, topo + 10, wInfo - 6, 88}, t("InformacoesAdicionais", "OBS").trimmed())
            .setFont(f.informacoes())
            .setName(u"Observacoes"_s);
        b.addLine({wInfo, topo}, {wInfo, topo + 100}).setStretchToBand(true);
        b.addLabel({wInfo + 3, topo + 1, L - wInfo - 6, 8}, u"RESERVADO AO FISCO"_s).setFont(f.legenda());
        const QString sistema = t("Parametros", "Sistema") + t("Parametros", "Usuario");
        b.addLabel({0, topo + 102, L, 10}, sistema).setFont(fonte(6)).setAlignment(Qt::AlignRight).setName(u"Sistema"_s);
    }

    // The marks of the document's state across the items of every page.
    void marcas()
    {
        const QString marca = t("Parametros", "Mensagem0").trimmed();
        if (marca.isEmpty())
            return;
        Band &b = r->addBand(BandKind::Overlay, u"Marcas"_s, 120);
        // Over the item grid, behind its text, so that nothing printed is hidden.
        b.setOverlayTop(m_paisagem ? 560 : 700);
        b.addMemo({x(120), 0, L - x(240), 110}, marca)
            .setFont(fonte(20, true))
            .setColor(QColor(220, 60, 60, 120))
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
            .setName(u"Mensagem0"_s);
    }

    const TVIVoNFeFRClass &dm;
    TFontesDANFe f;
    bool m_paisagem;
    std::unique_ptr<vx::report::Report> r;
    double L = 740;
};

} // namespace

std::unique_ptr<vx::report::Report> DANFeRetrato(const TVIVoNFeFRClass &dm)
{
    return Montagem(dm, false).montar();
}

std::unique_ptr<vx::report::Report> DANFePaisagem(const TVIVoNFeFRClass &dm)
{
    return Montagem(dm, true).montar();
}

} // namespace vx::nfe::modelos
