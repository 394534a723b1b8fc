// The loader of the libraries a feature opens on first use: a real library
// resolved and called, and the Portuguese failures that name what is missing.

#include "core/util/Error.h"
#include "core/util/LibCrypto.h"
#include "core/util/OnDemandLibrary.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <zlib.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace vx {
namespace {

const LibraryName Zlib{"zlib", "z", 1, "zlib1.dll"};
const LibraryName Ausente{"libvx_ausente", "vx_ausente", 7, "vx_ausente7.dll"};

#define VX_ZLIB_FUNCTIONS(X) X(zlibVersion) X(crc32)

struct TabelaDaZlib
{
    explicit TabelaDaZlib(const OnDemandLibrary &library) { VX_ZLIB_FUNCTIONS(VX_ON_DEMAND_RESOLVE) }
    VX_ZLIB_FUNCTIONS(VX_ON_DEMAND_FUNCTION)
};

TEST(OnDemandLibrary, ResolvesAndCallsARealLibrary)
{
    const OnDemandLibrary z(Zlib);
    TabelaDaZlib t(z);
    EXPECT_EQ(QByteArray(t.zlibVersion()).left(2), QByteArray(ZLIB_VERSION).left(2));
    // The CRC-32 check value of "123456789".
    const char *digitos = "123456789";
    EXPECT_EQ(t.crc32(0, reinterpret_cast<const Bytef *>(digitos), 9), 0xCBF43926u);
}

TEST(OnDemandLibrary, OneTableForTheWholeProcess)
{
    const TabelaDaZlib &a = onDemand<TabelaDaZlib>(Zlib);
    const TabelaDaZlib &b = onDemand<TabelaDaZlib>(Zlib);
    EXPECT_EQ(&a, &b);
    EXPECT_NE(a.crc32, nullptr);
}

// Threads that ask for a table at once get the one table, built once.
struct TabelaContada
{
    explicit TabelaContada(const OnDemandLibrary &library)
    {
        VX_ZLIB_FUNCTIONS(VX_ON_DEMAND_RESOLVE)
        construcoes.fetch_add(1);
    }
    VX_ZLIB_FUNCTIONS(VX_ON_DEMAND_FUNCTION)
    static inline std::atomic<int> construcoes{0};
};

TEST(OnDemandLibrary, ThreadsAskingAtOnceShareOneTableBuiltOnce)
{
    constexpr int Threads = 8;
    std::vector<const TabelaContada *> vistas(Threads, nullptr);
    std::atomic<bool> largada{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < Threads; ++i)
        threads.emplace_back([&, i] {
            while (!largada.load())
                std::this_thread::yield();
            vistas[size_t(i)] = &onDemand<TabelaContada>(Zlib);
        });
    largada = true;
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(TabelaContada::construcoes.load(), 1);
    for (const TabelaContada *v : vistas)
        EXPECT_EQ(v, vistas.front());
}

struct Falha
{
    const char *nome;
    LibraryName biblioteca;
    const char *simbolo;
    QString inicio;
    QString trecho;
};

class OnDemandLibraryFailure : public ::testing::TestWithParam<Falha>
{
};

TEST_P(OnDemandLibraryFailure, NamesTheLibraryInPortuguese)
{
    const Falha &f = GetParam();
    try {
        const OnDemandLibrary lib(f.biblioteca);
        void (*slot)() = nullptr;
        lib.resolve(slot, f.simbolo);
        FAIL() << "no failure for " << f.nome;
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(f.inicio)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(f.trecho)) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, OnDemandLibraryFailure,
    ::testing::Values(
        Falha{"missing_library", Ausente, "qualquer",
              u"Não foi possível carregar a biblioteca libvx_ausente (libvx_ausente.so.7): "_s, u"vx_ausente"_s},
        Falha{"missing_symbol", Zlib, "vx_funcao_inexistente",
              u"Não foi possível carregar a biblioteca zlib (libz.so.1): "_s,
              u"a função vx_funcao_inexistente não foi encontrada."_s}),
    [](const auto &info) { return std::string(info.param.nome); });

// A table whose library is missing fails each time it is asked for, with the
// same message, and never hands out a half-built table.
struct TabelaAusente
{
    explicit TabelaAusente(const OnDemandLibrary &library) { VX_ZLIB_FUNCTIONS(VX_ON_DEMAND_RESOLVE) }
    VX_ZLIB_FUNCTIONS(VX_ON_DEMAND_FUNCTION)
};

TEST(OnDemandLibrary, AMissingLibraryFailsEveryTime)
{
    for (int vez = 0; vez < 2; ++vez) {
        try {
            onDemand<TabelaAusente>(Ausente);
            FAIL() << "loaded a missing library";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().startsWith(u"Não foi possível carregar a biblioteca libvx_ausente"_s));
        }
    }
}

// libcrypto, which the program opens on first use, through its table: the
// published digests of "abc".
struct Resumo
{
    const char *nome;
    decltype(&::EVP_sha1) LibCrypto::*algoritmo; // the table's member
    const char *hex;
};

class LibCryptoDigest : public ::testing::TestWithParam<Resumo>
{
};

TEST_P(LibCryptoDigest, GivesThePublishedDigest)
{
    const Resumo &r = GetParam();
    const LibCrypto &c = libcrypto();
    EVP_MD_CTX *ctx = c.EVP_MD_CTX_new();
    ASSERT_NE(ctx, nullptr);
    unsigned char saida[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    const bool ok = c.EVP_DigestInit_ex(ctx, (c.*r.algoritmo)(), nullptr) == 1 &&
                    c.EVP_DigestUpdate(ctx, "abc", 3) == 1 && c.EVP_DigestFinal_ex(ctx, saida, &tamanho) == 1;
    c.EVP_MD_CTX_free(ctx);
    ASSERT_TRUE(ok);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(saida), int(tamanho)).toHex(), QByteArray(r.hex));
}

INSTANTIATE_TEST_SUITE_P(Casos, LibCryptoDigest,
                         ::testing::Values(Resumo{"sha1", &LibCrypto::EVP_sha1,
                                                  "a9993e364706816aba3e25717850c26c9cd0d89d"},
                                           Resumo{"sha256", &LibCrypto::EVP_sha256,
                                                  "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"}),
                         [](const auto &info) { return std::string(info.param.nome); });

// OpenSSL started without its exit handler however a program that links none
// first reaches it: a worker still ending its TLS state at exit finds it
// whole. The probe's last exit handler asks OpenSSL to start again, which
// fails once OpenSSL's own handler has freed it; the unmarked library shows
// that the probe tells the two apart.
struct InicioDoOpenSsl
{
    const char *caminho; // the probe's argument
    int saida;           // 0 whole at exit, 3 freed by OpenSSL's exit handler
};

class OpenSslAoSair : public ::testing::TestWithParam<InicioDoOpenSsl>
{
};

TEST_P(OpenSslAoSair, TheFirstWayInDecides)
{
    const InicioDoOpenSsl &c = GetParam();
    QProcess sonda;
    sonda.setProcessChannelMode(QProcess::MergedChannels);
    sonda.start(QStringLiteral(VX_SONDA_OPENSSL), {QString::fromLatin1(c.caminho)});
    ASSERT_TRUE(sonda.waitForFinished(30000)) << "the probe did not end";
    ASSERT_EQ(sonda.exitStatus(), QProcess::NormalExit) << sonda.readAll().toStdString();
    EXPECT_EQ(sonda.exitCode(), c.saida) << sonda.readAll().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, OpenSslAoSair,
                         ::testing::Values(InicioDoOpenSsl{"libcrypto", 0}, InicioDoOpenSsl{"libssl", 0},
                                           InicioDoOpenSsl{"libssl_sem_aviso", 3}),
                         [](const auto &info) { return std::string(info.param.caminho); });

} // namespace
} // namespace vx
