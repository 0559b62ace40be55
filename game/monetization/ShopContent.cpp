/*
 * Reads the shop's offer tables and then the purchase catalogue, and checks the two against each
 * other. Load runs ReadShop first and hands its tables to ReadStore, which needs them to tell
 * whether a sold product has an offer record. Both readers fill a local result and add errors to
 * the reader as they go, so one run can report several mistakes, and ContentFile::Finish closes
 * each of them. The caller's object is replaced only after both files have passed.
 */
#include "monetization/ShopContent.h"

#include <algorithm>
#include <set>

#include "engine/content/ContentReader.h"
#include "foundation/ContentFile.h"
#include "foundation/FoundationTypeNames.h"
#include "monetization/IAPProductNames.h"

using engine::ContentLimit;
using engine::ContentReader;

namespace {

// A product id field; unknown names are errors. `ids` collects the ids of one table to find repeats.
IAPInGameProductID ReadId(ContentReader& r, const char* field, std::set<IAPInGameProductID>& ids) {
    // Bad names return None instead of stopping the read, so the remaining fields are still
    // checked. None never enters `ids`, so two unknown names are not also reported as repeats.
    const std::string name = r.StringRequired(field);
    const auto id = IAPProductNames::FromName(name);
    if (!id || *id == IAPInGameProductID::None) {
        if (!name.empty()) r.AddError(field, "\"" + name + "\" is no product id");
        return IAPInGameProductID::None;
    }
    // insert() reports false for an id already in the set: the second record with the same id gets
    // the error, the first does not.
    if (!ids.insert(*id).second) r.AddError(field, "\"" + name + "\" is listed twice");
    return *id;
}

CollectableType ReadType(ContentReader& r, const char* field) {
    // The result is cast straight to the enum, so the order of the name list has to match the
    // values of CollectableType.
    return static_cast<CollectableType>(r.EnumValue(field, FoundationTypeNames::CollectableTypeNames()));
}

} // namespace

bool ShopContent::Load(ShopContent& out, const std::string& shopFile, const std::string& storeFile) {
    ShopContent loaded;
    // A failing offer file ends the load before the catalogue is opened, and `out` keeps what it
    // held.
    if (!ContentFile::Load(shopFile, "the shop's offers", loaded, &ShopContent::ReadShop)) return false;
    ShopContent withStore;
    const bool ok = ContentFile::Load(storeFile, "the purchase catalogue", withStore,
                                      [&loaded](const engine::OrderedJson& json, const std::string& file,
                                                ShopContent& result, std::vector<std::string>& errors) {
                                          // ReadStore starts from the tables it finds in its
                                          // output, so the offers must be copied in before the
                                          // call; with empty tables each gem pack and bundle on
                                          // sale would be reported as having no record.
                                          result = loaded;
                                          return ReadStore(json, file, result, errors);
                                      });
    if (ok) out = std::move(withStore);
    return ok;
}

bool ShopContent::ReadShop(const engine::OrderedJson& json, const std::string& fileName, ShopContent& out,
                           std::vector<std::string>& errors) {
    ContentReader r(json, fileName);
    ShopContent result;
    // One set for each table: an id may not repeat within a table, but the same id in two tables
    // is not reported here.
    std::set<IAPInGameProductID> gemIds, coinIds, resourceIds, bundleIds;
    for (ContentReader& g : r.Array("gems")) {
        ShopIAPGemData d;
        d.iapInGameProductID = ReadId(g, "id", gemIds);
        d.gemCount = g.IntRequired("gemCount", ContentLimit::Between(1, 1000000));
        // The call takes no list of field names, so it comes after the reads of the record; a new
        // field has to be read above it.
        g.RejectUnknownFields();
        result.gems.push_back(d);
    }
    for (ContentReader& c : r.Array("coins")) {
        ShopIAPCoinData d;
        d.iapInGameProductID = ReadId(c, "id", coinIds);
        d.coinCount = c.IntRequired("coinCount", ContentLimit::Between(1, 100000000));
        d.coinCost = c.IntRequired("coinCost", ContentLimit::Between(1, 1000000));
        c.RejectUnknownFields();
        result.coins.push_back(d);
    }
    for (ContentReader& c : r.Array("resources")) {
        ShopIAPCollectableData d;
        d.iapInGameProductID = ReadId(c, "id", resourceIds);
        d.collectableType = ReadType(c, "type");
        d.collectableCount = c.IntRequired("count", ContentLimit::Between(1, 100000000));
        d.collectableCost = c.IntRequired("cost", ContentLimit::Between(1, 1000000));
        c.RejectUnknownFields();
        result.resources.push_back(d);
    }
    for (ContentReader& b : r.Array("bundles")) {
        IAPBundleData d;
        d.bundleName = b.StringRequired("name");
        d.iapInGameProductID = ReadId(b, "id", bundleIds);
        for (ContentReader& o : b.Array("offers")) {
            BundleOffer offer;
            // The list order is the enum's numbering: "NoAds" is 0, "Collectable" 1 and "HeroCard"
            // 2. A new kind must go to the same place in both.
            offer.bundleOfferType = static_cast<BundleOfferType>(o.EnumValue("kind", {"NoAds", "Collectable", "HeroCard"}));
            // An ad removal has no amount, so its count stays 0 and the field is not asked for.
            // The resource type is read for Collectable alone; the other kinds keep the default
            // Coin, which means nothing for them.
            if (offer.bundleOfferType != BundleOfferType::NoAds)
                offer.count = o.IntRequired("count", ContentLimit::Between(1, 100000000));
            if (offer.bundleOfferType == BundleOfferType::Collectable) offer.collectableType = ReadType(o, "type");
            o.RejectUnknownFields();
            d.bundleOfferTypes.push_back(offer);
        }
        if (d.bundleOfferTypes.empty()) b.AddError("offers", "a bundle needs at least one offer");
        b.RejectUnknownFields();
        result.bundles.push_back(d);
    }
    if (!coinIds.contains(IAPInGameProductID::Coin1))
        r.AddError("coins", "needs the Coin1 record: the free and rewarded coin offers give it");
    return ContentFile::Finish(r, result, out, errors);
}

bool ShopContent::ReadStore(const engine::OrderedJson& json, const std::string& fileName, ShopContent& out,
                            std::vector<std::string>& errors) {
    ContentReader r(json, fileName);
    // Works on a copy that carries the offer tables along. The two product lists are cleared
    // first, so reading a catalogue over an already filled object replaces the products instead of
    // appending to them.
    ShopContent result = out;
    result.products.clear();
    result.storeProducts.clear();
    result.delayOnInitialize = r.Bool("delayOnInitialize", false);
    result.purchaseTimeoutSeconds = r.Float("purchaseTimeoutSeconds", 60.0f, ContentLimit::Between(1, 3600));
    std::set<IAPInGameProductID> ids;
    std::set<std::string> storeIds;
    const auto hasBundle = [&](IAPInGameProductID id) {
        return std::any_of(result.bundles.begin(), result.bundles.end(),
                           [id](const IAPBundleData& b) { return b.iapInGameProductID == id; });
    };
    const auto hasGems = [&](IAPInGameProductID id) {
        return std::any_of(result.gems.begin(), result.gems.end(),
                           [id](const ShopIAPGemData& g) { return g.iapInGameProductID == id; });
    };
    for (ContentReader& p : r.Array("products")) {
        IAPProductIDProductInfoEntry e;
        e.inGameProductID = ReadId(p, "id", ids);
        e.crossPlatformProductID = p.StringRequired("storeId");
        // Missing store ids are left out of the set, so two of them do not count as a repeat of
        // each other.
        if (!e.crossPlatformProductID.empty() && !storeIds.insert(e.crossPlatformProductID).second)
            p.AddError("storeId", "\"" + e.crossPlatformProductID + "\" is listed twice");
        // Cast by position as well: the three names must stand in the order of StoreProductType's
        // values.
        e.productType = static_cast<engine::services::StoreProductType>(
            p.EnumValue("type", {"Consumable", "NonConsumable", "Subscription"}));
        e.isBundle = p.Bool("isBundle", false);
        e.usdPrice = p.Float("usdPrice", 0.0f, ContentLimit::AtLeast(0));
        engine::services::StoreProduct s;
        s.id = e.crossPlatformProductID;
        s.type = e.productType;
        s.title = p.StringRequired("title");
        // A whole number of minor units, so 499 stands for 4.99 in USD. The price text is read
        // separately and not built from it, so a price change has to touch both fields.
        s.priceMinorUnits = p.IntRequired("price", ContentLimit::Between(1, 100000000));
        s.currency = p.String("currency", "USD");
        s.priceText = p.StringRequired("priceText");
        s.availableToPurchase = p.Bool("available", true);
        // The tests form one chain, so a product gets at most one of these errors. They lean on
        // the enum's order: ids from IAPGem1 upwards need a gem record unless marked as bundles,
        // while ids below it have to be marked as bundles, with NoAds as the exception. A bundle
        // id without the mark therefore lands in the last branch.
        if (e.inGameProductID != IAPInGameProductID::None) {
            const std::string name = IAPProductNames::Name(e.inGameProductID);
            if (!IAPProductNames::IsStoreProduct(e.inGameProductID))
                p.AddError("id", name + " is bought with gems, not sold by the store");
            else if (e.isBundle && !hasBundle(e.inGameProductID))
                p.AddError("isBundle", name + " has no bundle record in shop.json");
            else if (!e.isBundle && e.inGameProductID >= IAPInGameProductID::IAPGem1 && !hasGems(e.inGameProductID))
                p.AddError("id", name + " has no gem record in shop.json");
            else if (!e.isBundle && e.inGameProductID != IAPInGameProductID::NoAds &&
                     e.inGameProductID < IAPInGameProductID::IAPGem1)
                p.AddError("isBundle", name + " is a bundle: set \"isBundle\": true");
        }
        p.RejectUnknownFields();
        // Both lists grow together, so the same index in each means the same product.
        result.products.push_back(e);
        result.storeProducts.push_back(s);
    }
    // The check in the other direction: the loop above finds products without an offer, these two
    // find bundles and gem packs the catalogue does not sell. Coin and resource offers are not
    // checked, as they are paid for in gems.
    for (const IAPBundleData& b : result.bundles)
        if (!ids.contains(b.iapInGameProductID))
            r.AddError("products", "the bundle " + IAPProductNames::Name(b.iapInGameProductID) + " is not sold");
    for (const ShopIAPGemData& g : result.gems)
        if (!ids.contains(g.iapInGameProductID))
            r.AddError("products", "the gem pack " + IAPProductNames::Name(g.iapInGameProductID) + " is not sold");
    return ContentFile::Finish(r, result, out, errors);
}
